// What the help viewer shows and where the user is, without the screen: the open help file, the
// current topic, the selected link, the typed search text, the way back, and the link positions
// of the current layout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "help/help_file.h"
#include "help/help_topic.h"

// Help contexts with a fixed meaning inside the help window.
inline constexpr uint16_t HelpWindowContext = 99;      // F1 (the help command) in the viewer
inline constexpr uint16_t AlternateHelpContext = 100;  // Shift-F1 in the viewer

// The way back: the current topic in slot 0 and up to 49 earlier ones, each with the link that
// was selected in it.
class HelpHistory {
public:
    static constexpr int Slots = 50;

    struct Slot {
        uint16_t context = 0;
        uint16_t selectedLink = 0;
        bool used = false;
    };

    // Forgets everything; slot 0 becomes the context with link 1 selected.
    void Start(uint16_t context);
    // Keeps the link selected in the current topic and puts the new context in front; the
    // oldest slot falls out.
    void Record(uint16_t context, uint16_t selectedLink);
    // Drops the current topic and gives the one before it, with its selected link; false (and
    // nothing changed) when there is none.
    bool Back(Slot& previous);

    const Slot& At(int slot) const { return slots_[static_cast<size_t>(slot)]; }

private:
    Slot slots_[Slots];
};

// Column and line of every link of one topic for one layout width, made once and kept until the
// width or the topic changes.
class LinkPositionCache {
public:
    // The positions for the topic laid out at `width`, made anew only when the cache is empty or
    // was made for another width. The reference stays valid until the next call or Drop().
    const std::vector<HelpLinkPosition>& For(const HelpTopic& topic, int width);
    void Drop() { valid_ = false; }
    bool Valid() const { return valid_; }
    int Builds() const { return builds_; }

private:
    bool valid_ = false;
    int width_ = 0;
    int builds_ = 0;
    std::vector<HelpLinkPosition> positions_;
};

// The index of the link (from 1) that typing `searchText` selects among the texts of a topic's
// links, 0 for none: the first link that begins with the text (upper-cased a to z, character
// 255 as a blank, at most 20 characters compared), else the last one that sorts before it.
int TypeAheadMatch(const std::vector<std::string>& linkTexts, const std::string& searchText);

// The link after `selected` (1 to count), the first after the last; 0 when there are no links.
int NextLink(int selected, int count);
// The link before `selected`, the last before the first or when none is selected.
int PreviousLink(int selected, int count);

// Scroll offsets (column, line from 0) that bring a link into a view of the given size.
struct HelpScroll {
    int x = 0;
    int y = 0;
};
HelpScroll ScrollToShow(const HelpLinkPlace& link, HelpScroll current, int viewWidth,
                        int viewHeight);

// The screen column (within the view) at which a link's first character is shown: its column
// less the horizontal scroll offset and the two hidden characters of every colour code in
// front of it on its line.
int LinkScreenColumn(const std::string& line, int column, int scrollX);

// The topic state of one help viewer. Owns the help file and the current topic.
class HelpBrowser {
public:
    static constexpr size_t MaxSearchText = 200;

    // Shows the context's topic (an empty topic stays empty here), link 1 selected.
    HelpBrowser(std::unique_ptr<HelpFile> file, uint16_t context, int width);

    HelpTopic& Topic() { return *topic_; }
    int Width() const { return width_; }
    // Lays the topic out for another width; the link positions are made again only when it
    // really changed.
    void SetWidth(int width);

    int SelectedLink() const { return selected_; }
    void SelectLink(int link);
    const std::string& SearchText() const { return searchText_; }
    const HelpHistory& History() const { return history_; }
    const std::vector<HelpLinkPosition>& LinkPositions();
    // Column, line, length and target of link i (from 1), from the cached positions.
    HelpLinkPlace LinkPlace(int i);
    // How often the link positions were computed: drawing, clicks and scrolling share them.
    int LinkPositionBuilds() const { return linkPositions_.Builds(); }

    // Shows another topic (EmptyPageTopic for one without text) and records it for GoBack.
    void SwitchToTopic(uint16_t context);
    // Shows the previous topic with the link that was selected there; false when there is none.
    bool GoBack();

    // Tab and Shift-Tab; false in a topic without links.
    bool SelectNextLink();
    bool SelectPreviousLink();

    // Typing: a character is added (when fewer than 200 are typed), Backspace takes the last
    // one back; both select the matching link. Del forgets the typed text.
    bool AddSearchCharacter(char c);
    bool EraseSearchCharacter();
    void ClearSearch() { searchText_.clear(); }

    // The first link shown on display line `line` (from 1) that covers screen column `x` of
    // the view (scrolled by `scrollX`), 0 when none does.
    int LinkAt(int line, int x, int scrollX);

private:
    void ShowTopic(uint16_t context);
    void TypeAheadSearch();

    std::unique_ptr<HelpFile> file_;
    std::unique_ptr<HelpTopic> topic_;
    int width_ = 0;
    int selected_ = 1;
    std::string searchText_;
    HelpHistory history_;
    LinkPositionCache linkPositions_;
};

// The help file of a program: its path with the extension replaced by ".hlp", or with ".hlp"
// appended when its file name has none.
std::string HelpFileNameFor(const std::string& programPath);

// Where the program at `programPath` finds its help file: HelpFileNameFor(programPath) when
// that is a plain file, else the file of the same name in `dataDirectory` (the package's data
// directory) when that is one; else HelpFileNameFor(programPath), which a failing open names.
std::string FindHelpFile(const std::string& programPath, std::string_view dataDirectory);
