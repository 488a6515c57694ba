// One help topic in memory: its paragraphs of plain text and its links, laid out into display
// lines for a given width. Knows nothing of the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "help/help_layout.h"

// Text lines end with a carriage return. "#" and a hexadecimal digit switch the colour, "#!"
// back to normal; character 255 is a blank inside a link text where a line may not break.
struct HelpParagraph {
    bool wrap = false;  // reflowed to the layout width; otherwise one display line per text line
    std::string text;   // code page 437, unpacked
};

struct HelpLink {
    uint16_t target = 0;  // help context of the topic the link leads to
    uint16_t offset = 0;  // 1-based position of its first character in the topic's whole text
    uint8_t length = 0;   // characters of the link text
};

// Where a link is shown in the current layout: column from 0 (counting every character of the
// display line, colour codes too) and line from 1. Line 0 means that the link's offset lies
// outside the topic's text, which only a damaged file gives.
struct HelpLinkPosition {
    int column = 0;
    int line = 0;
};

struct HelpLinkPlace {
    int column = 0;
    int line = 0;
    int length = 0;
    uint16_t target = 0;
};

class HelpTopic {
public:
    HelpTopic() = default;
    HelpTopic(std::vector<HelpParagraph> paragraphs, std::vector<HelpLink> links);

    const std::vector<HelpParagraph>& Paragraphs() const { return paragraphs_; }
    const std::vector<HelpLink>& Links() const { return links_; }

    // The layout width in columns; every line and column number below refers to the width
    // last set. Negative widths count as 0.
    void SetWidth(int columns);
    int Width() const { return static_cast<int>(width_); }
    // Rung when the scan of a line for colour codes reaches its limit.
    void SetBell(HelpBell bell) { bell_ = std::move(bell); }

    // The number of display lines of the whole topic.
    int NumLines() const;
    // The n-th display line (from 1) without its carriage return, cut to 255 characters; empty
    // when n lies beyond the last line.
    std::string GetLine(int n);

    int NumLinks() const { return static_cast<int>(links_.size()); }
    // Column, line, length and target of link i (from 1 to NumLinks); all zero for any other i.
    HelpLinkPlace GetLink(int i) const;
    // Column and line of every link, in link order, from one pass over the lines.
    std::vector<HelpLinkPosition> GetLinkPositions() const;
    // The characters of link i as they stand in the text (fewer when the text ends first).
    std::string LinkText(int i) const;

private:
    // A place between display lines: the paragraph, the offset in it, the position in the
    // whole topic text and the number of lines before it.
    struct LineCursor {
        size_t paragraph = 0;
        size_t offset = 0;
        size_t position = 0;
        int line = 0;
    };
    // Moves over the next display line, giving its text with a final carriage return; false
    // when no line is left.
    bool NextDisplayLine(LineCursor& cursor, std::string_view& line) const;
    HelpLinkPosition PositionOf(uint16_t offset) const;

    std::vector<HelpParagraph> paragraphs_;
    std::vector<HelpLink> links_;
    size_t width_ = 0;
    HelpBell bell_;
    // The last line GetLine found, so that consecutive requests continue from there.
    bool cacheValid_ = false;
    LineCursor cache_;
};

// The topic shown for a context that has none: an empty line and " No help for this topic link."
std::unique_ptr<HelpTopic> NoHelpTopic();
// The topic shown instead of one without paragraphs: an empty line and " This helppage is empty."
std::unique_ptr<HelpTopic> EmptyPageTopic();
