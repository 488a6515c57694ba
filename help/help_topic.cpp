// Display lines and link positions of a help topic, and the two placeholder topics.
#include "help/help_topic.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr size_t MaxLineLength = 255;

std::unique_ptr<HelpTopic> SingleLineTopic(const char* message) {
    std::vector<HelpParagraph> paragraphs(1);
    // The leading carriage return forms the empty first line. The wrap flag stays false, so the
    // message is not broken at a small width.
    paragraphs[0].text = std::string("\r") + message;
    return std::make_unique<HelpTopic>(std::move(paragraphs), std::vector<HelpLink>());
}

}  // namespace

HelpTopic::HelpTopic(std::vector<HelpParagraph> paragraphs, std::vector<HelpLink> links)
    : paragraphs_(std::move(paragraphs)), links_(std::move(links)) {}

void HelpTopic::SetWidth(int columns) {
    const size_t width = columns < 0 ? 0 : static_cast<size_t>(columns);
    if (width != width_) {
        width_ = width;
        // The cached cursor counts lines of the old width, so it cannot serve as a starting point
        // for the new one.
        cacheValid_ = false;
    }
}

bool HelpTopic::NextDisplayLine(LineCursor& cursor, std::string_view& line) const {
    // Paragraphs without text give no lines.
    while (cursor.paragraph < paragraphs_.size() &&
           cursor.offset >= paragraphs_[cursor.paragraph].text.size()) {
        ++cursor.paragraph;
        cursor.offset = 0;
    }
    if (cursor.paragraph >= paragraphs_.size()) {
        return false;
    }
    const HelpParagraph& paragraph = paragraphs_[cursor.paragraph];
    // The loop above ensures that the offset lies inside the text, as NextLineLength requires.
    // Only this paragraph's text is passed, so a line ends with its paragraph even without a
    // carriage return.
    const size_t length =
        NextLineLength(paragraph.text, paragraph.wrap, cursor.offset, width_, bell_);
    // The line is a view into the paragraph's own string, valid only while the topic lives and
    // keeps its paragraphs.
    line = std::string_view(paragraph.text).substr(cursor.offset, length);
    cursor.offset += length;
    cursor.position += length;
    ++cursor.line;
    return true;
}

int HelpTopic::NumLines() const {
    LineCursor cursor;
    std::string_view line;
    while (NextDisplayLine(cursor, line)) {
    }
    return cursor.line;
}

std::string HelpTopic::GetLine(int n) {
    LineCursor cursor;
    if (cacheValid_ && n > cache_.line) {
        cursor = cache_;
    }
    std::string_view line;
    while (cursor.line < n) {
        if (!NextDisplayLine(cursor, line)) {
            // The cache is left alone here, so a request beyond the end does not lose the last
            // good place.
            return std::string();
        }
    }
    cache_ = cursor;
    cacheValid_ = true;
    // Removed before the cut, so a line of 255 characters and its carriage return keeps all 255.
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    return std::string(line.substr(0, MaxLineLength));
}

HelpLinkPosition HelpTopic::PositionOf(uint16_t offset) const {
    LineCursor cursor;
    std::string_view line;
    size_t start = 0;
    while (offset > 0 && NextDisplayLine(cursor, line)) {
        if (offset <= cursor.position) {
            return {static_cast<int>(offset - start - 1), cursor.line};
        }
        start = cursor.position;
    }
    return {};
}

HelpLinkPlace HelpTopic::GetLink(int i) const {
    if (i < 1 || i > NumLinks()) {
        return {};
    }
    const HelpLink& link = links_[static_cast<size_t>(i - 1)];
    // Lays out the topic from its beginning for each call; for all links at once GetLinkPositions
    // needs one pass.
    const HelpLinkPosition position = PositionOf(link.offset);
    return {position.column, position.line, link.length, link.target};
}

std::vector<HelpLinkPosition> HelpTopic::GetLinkPositions() const {
    // The links of a sound file come in ascending order of offset; visiting them in sorted
    // order keeps the single pass right for any other order too.
    std::vector<size_t> order(links_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [this](size_t a, size_t b) { return links_[a].offset < links_[b].offset; });
    std::vector<HelpLinkPosition> positions(links_.size());
    LineCursor cursor;
    std::string_view line;
    size_t start = 0;
    bool haveLine = false;
    for (size_t index : order) {
        const size_t offset = links_[index].offset;
        if (offset == 0) {
            continue;
        }
        // The current line is kept while offsets still fall within it, so several links can share
        // a line.
        while (!(haveLine && offset <= cursor.position)) {
            start = cursor.position;
            haveLine = NextDisplayLine(cursor, line);
            if (!haveLine) {
                return positions;
            }
        }
        // Stored under the link's own index, which restores link order after the sorted visit.
        positions[index] = {static_cast<int>(offset - start - 1), cursor.line};
    }
    return positions;
}

std::string HelpTopic::LinkText(int i) const {
    if (i < 1 || i > NumLinks()) {
        return std::string();
    }
    const HelpLink& link = links_[static_cast<size_t>(i - 1)];
    std::string text;
    // Offset 0 is treated like offset 1 here, unlike in the position lookups, which give it no
    // place.
    size_t skip = link.offset > 0 ? link.offset - 1u : 0;
    for (const HelpParagraph& paragraph : paragraphs_) {
        if (text.size() >= link.length) {
            break;
        }
        if (skip >= paragraph.text.size()) {
            skip -= paragraph.text.size();
            continue;
        }
        // A link may run on into the next paragraph. With paragraphs of 10 and 20 characters,
        // offset 9 and length 5 take 2 characters from the first and 3 from the second.
        text += paragraph.text.substr(skip, link.length - text.size());
        skip = 0;
    }
    return text;
}

std::unique_ptr<HelpTopic> NoHelpTopic() {
    return SingleLineTopic(" No help for this topic link.");
}

std::unique_ptr<HelpTopic> EmptyPageTopic() {
    return SingleLineTopic(" This helppage is empty.");
}
