// The help viewer's topic state and navigation.
#include "help/help_browser.h"

#include <algorithm>

#include "platform/file.h"
#include "platform/path.h"

namespace {

// Typed text and link texts are compared on this many characters.
constexpr size_t SearchKeyLength = 20;
// Typed text has plain blanks where a link text may have this character, so SearchKey brings both
// to one form.
constexpr char LinkBlank = static_cast<char>(255);

// Only a to z are raised; accented letters keep their case and must be typed as they stand in the
// link.
std::string SearchKey(std::string_view text) {
    std::string key(text.substr(0, SearchKeyLength));
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        } else if (c == LinkBlank) {
            c = ' ';
        }
    }
    return key;
}

}  // namespace

void HelpHistory::Start(uint16_t context) {
    std::fill(std::begin(slots_), std::end(slots_), Slot{});
    slots_[0] = {context, 1, true};
}

void HelpHistory::Record(uint16_t context, uint16_t selectedLink) {
    slots_[0].selectedLink = selectedLink;
    // The link was stored in slot 0 first, so this shift carries it into slot 1 with its topic.
    // The ranges overlap: copying from the front would spread slot 0 over the whole array.
    std::copy_backward(slots_, slots_ + Slots - 1, slots_ + Slots);
    slots_[0].context = context;
}

bool HelpHistory::Back(Slot& previous) {
    if (!slots_[1].used) {
        return false;
    }
    std::copy(slots_ + 1, slots_ + Slots, slots_);
    // Without clearing the last slot, a full history would duplicate its oldest topic on each step
    // back and never run out.
    slots_[Slots - 1] = Slot{};
    previous = slots_[0];
    return true;
}

const std::vector<HelpLinkPosition>& LinkPositionCache::For(const HelpTopic& topic, int width) {
    // The topic is not part of the test, so the owner must call Drop() when it changes; otherwise
    // the old topic's positions would be returned.
    if (!valid_ || width_ != width) {
        positions_ = topic.GetLinkPositions();
        width_ = width;
        valid_ = true;
        ++builds_;
    }
    return positions_;
}

// Each link is cut to the key's length before comparing, so equality means "begins with". With
// ALPHA, BETA and DELTA, typing "be" stops at 2; typing "c" matches none, and 2 is left as the
// last link not above it. The scan does not stop at a larger text, so the links need not be
// sorted.
int TypeAheadMatch(const std::vector<std::string>& linkTexts, const std::string& searchText) {
    const std::string key = SearchKey(searchText);
    if (key.empty()) {
        return 0;
    }
    int candidate = 0;
    bool exact = false;
    for (size_t i = 0; i < linkTexts.size() && !exact; ++i) {
        const std::string beginning = SearchKey(linkTexts[i]).substr(0, key.size());
        if (beginning <= key) {
            candidate = static_cast<int>(i) + 1;
            exact = beginning == key;
        }
    }
    return candidate;
}

int NextLink(int selected, int count) {
    if (count <= 0) {
        return 0;
    }
    // A selection outside 0 to count also restarts at 1, and 0 (none selected) leads to 1 by the
    // addition.
    return selected >= count || selected < 0 ? 1 : selected + 1;
}

int PreviousLink(int selected, int count) {
    if (count <= 0) {
        return 0;
    }
    return selected <= 1 || selected > count ? count : selected - 1;
}

HelpScroll ScrollToShow(const HelpLinkPlace& link, HelpScroll current, int viewWidth,
                        int viewHeight) {
    HelpScroll scroll = current;
    if (link.column < scroll.x) {
        scroll.x = link.column;
    } else if (link.column + link.length > scroll.x + viewWidth) {
        // The extra 1 leaves a free column behind the link: column 70 with length 15 in a view of
        // 78 gives 85 - 78 + 1 = 8.
        scroll.x = link.column + link.length - viewWidth + 1;
    }
    if (link.line <= scroll.y) {
        scroll.y = link.line - 1;
    }
    if (scroll.y + viewHeight < link.line) {
        scroll.y = link.line - viewHeight;
    }
    return scroll;
}

// `column` counts the raw characters of the line, codes included. In "#1Go link" the link begins
// at column 5, the code hides 2, and unscrolled it is shown at column 3. The result is negative
// when the link starts left of the view.
int LinkScreenColumn(const std::string& line, int column, int scrollX) {
    int hidden = 0;
    const size_t end = std::min(line.size(), static_cast<size_t>(std::max(column, 0)));
    for (size_t k = 0; k < end; ++k) {
        if (line[k] == '#' && (k + 1 >= line.size() || line[k + 1] != '#')) {
            hidden += 2;
        }
    }
    return column - scrollX - hidden;
}

// `file` must not be null, since it is used at once to load the topic.
HelpBrowser::HelpBrowser(std::unique_ptr<HelpFile> file, uint16_t context, int width)
    : file_(std::move(file)), width_(width) {
    topic_ = file_->GetTopic(context);
    topic_->SetWidth(width_);
    history_.Start(context);
}

void HelpBrowser::SetWidth(int width) {
    if (width != width_) {
        linkPositions_.Drop();
        width_ = width;
    }
    topic_->SetWidth(width_);
}

// 0 is allowed and means that no link is selected.
void HelpBrowser::SelectLink(int link) {
    selected_ = std::clamp(link, 0, topic_->NumLinks());
}

const std::vector<HelpLinkPosition>& HelpBrowser::LinkPositions() {
    // The topic must have this width before the cache asks it for positions, because they are
    // stored under width_.
    topic_->SetWidth(width_);
    return linkPositions_.For(*topic_, width_);
}

HelpLinkPlace HelpBrowser::LinkPlace(int i) {
    // Link 0, the state with nothing selected, ends here too, before i - 1 could index in front of
    // the vectors.
    if (i < 1 || i > topic_->NumLinks()) {
        return {};
    }
    const HelpLinkPosition position = LinkPositions()[static_cast<size_t>(i - 1)];
    const HelpLink& link = topic_->Links()[static_cast<size_t>(i - 1)];
    return {position.column, position.line, link.length, link.target};
}

void HelpBrowser::ShowTopic(uint16_t context) {
    topic_ = file_->GetTopic(context);
    if (topic_->Paragraphs().empty()) {
        topic_ = EmptyPageTopic();
    }
    topic_->SetWidth(width_);
}

void HelpBrowser::SwitchToTopic(uint16_t context) {
    searchText_.clear();
    linkPositions_.Drop();
    // This must come before selected_ is reset, as the history keeps the link the user leaves
    // from.
    history_.Record(context, static_cast<uint16_t>(selected_));
    ShowTopic(context);
    selected_ = 1;
}

bool HelpBrowser::GoBack() {
    HelpHistory::Slot previous;
    // The history has already moved back here, so nothing is recorded; doing so would put the
    // topic just left into the way back.
    if (!history_.Back(previous)) {
        return false;
    }
    searchText_.clear();
    linkPositions_.Drop();
    ShowTopic(previous.context);
    selected_ = previous.selectedLink;
    return true;
}

bool HelpBrowser::SelectNextLink() {
    if (topic_->NumLinks() == 0) {
        return false;
    }
    selected_ = NextLink(selected_, topic_->NumLinks());
    searchText_.clear();
    return true;
}

bool HelpBrowser::SelectPreviousLink() {
    if (topic_->NumLinks() == 0) {
        return false;
    }
    selected_ = PreviousLink(selected_, topic_->NumLinks());
    searchText_.clear();
    return true;
}

bool HelpBrowser::AddSearchCharacter(char c) {
    if (searchText_.size() >= MaxSearchText) {
        return false;
    }
    searchText_ += c;
    TypeAheadSearch();
    return true;
}

bool HelpBrowser::EraseSearchCharacter() {
    if (searchText_.empty()) {
        return false;
    }
    searchText_.pop_back();
    // After the last character is erased, the empty text matches nothing and selected_ becomes 0.
    TypeAheadSearch();
    return true;
}

void HelpBrowser::TypeAheadSearch() {
    const int count = topic_->NumLinks();
    if (count == 0) {
        return;
    }
    std::vector<std::string> texts;
    texts.reserve(static_cast<size_t>(count));
    for (int i = 1; i <= count; ++i) {
        texts.push_back(topic_->LinkText(i));
    }
    selected_ = TypeAheadMatch(texts, searchText_);
}

int HelpBrowser::LinkAt(int line, int x, int scrollX) {
    const std::vector<HelpLinkPosition>& positions = LinkPositions();
    const std::string text = topic_->GetLine(line);
    // Positions and Links() share their index, and the result is that index plus 1.
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].line != line) {
            continue;
        }
        const int first = LinkScreenColumn(text, positions[i].column, scrollX);
        if (x >= first && x < first + topic_->Links()[i].length) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Only the file name is searched for a point, so one in a directory name does no harm:
// "/opt/v1.2/setup" gives "/opt/v1.2/setup.hlp". For "bin/brisolt.exe" the stem is 15 - 11 + 7 =
// 11 characters, giving "bin/brisolt.hlp". A leading point, as in ".setup", does not start an
// extension.
std::string HelpFileNameFor(const std::string& programPath) {
    const std::string_view base = platform::baseName(programPath);
    const size_t dot = base.rfind('.');
    const size_t stem = dot == std::string_view::npos || dot == 0
                            ? programPath.size()
                            : programPath.size() - base.size() + dot;
    return programPath.substr(0, stem) + ".hlp";
}

std::string FindHelpFile(const std::string& programPath, std::string_view dataDirectory) {
    std::string besideProgram = HelpFileNameFor(programPath);
    if (platform::isPlainFile(besideProgram) || dataDirectory.empty()) {
        return besideProgram;
    }
    std::string inData(dataDirectory);
    if (!platform::endsWithSeparator(inData)) {
        inData += '/';
    }
    inData.append(platform::baseName(besideProgram));
    return platform::isPlainFile(inData) ? inData : besideProgram;
}
