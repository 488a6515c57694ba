// Drawing the help viewer's rows.
#include "help/help_drawing.h"

#include "help/help_layout.h"

namespace {

// Turns a display line of a help topic into screen cells in two passes: the characters come first,
// without their colour codes, then the links are painted over them by changing attributes alone.
// The colour runs on from row to row in `current`, so rows must be drawn from top to bottom. A
// drawing that starts further down gets its first colour from ColourBeforeLine, which applies the
// codes of the lines above through the same SkipColourCodes.
uint8_t DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<uint8_t>(c - '0');
    }
    return static_cast<uint8_t>((c | 0x20) - 'a' + 10);
}

// Steps over the colour codes at `position` (a "#" that ends the line is shown, not a code).
size_t SkipColourCodes(std::string_view line, size_t position, uint8_t normal, bool showColours,
                       uint8_t& current) {
    // Codes may follow each other directly: for "#4#!Text" the loop returns position 4 with
    // `current` back at normal.
    while (position + 1 < line.size() && line[position] == '#') {
        ++position;
        if (IsColourDigit(line[position])) {
            if (showColours) {
                // The upper four bits, the background, are kept: 0x17 with digit E becomes 0x1E.
                current =
                    static_cast<uint8_t>((current & 0xF0) | ColourMap[DigitValue(line[position])]);
            }
            ++position;
        }
        if (position < line.size() && line[position] == '!') {
            current = normal;
            ++position;
        }
    }
    return position;
}

// Character 255 stands for a blank inside a link text, where a line may not break.
uint8_t Shown(char c) {
    return c == '\xFF' ? ' ' : static_cast<uint8_t>(c);
}

void DrawCharacters(std::string_view line, int scrollX, uint8_t normal, bool showColours,
                    uint8_t& current, tui::Cell* row, int width) {
    if (line.find('#') == std::string_view::npos) {
        for (int x = 0; x < width && static_cast<size_t>(scrollX + x) < line.size(); ++x) {
            row[x] = {Shown(line[static_cast<size_t>(scrollX + x)]), current};
        }
        return;
    }
    int visible = 0;
    int column = 0;
    size_t position = 0;
    while (position < line.size()) {
        position = SkipColourCodes(line, position, normal, showColours, current);
        if (position >= line.size()) {
            break;
        }
        // The loop goes on after the row is full, because codes further right still set the colour
        // with which the next line starts.
        if (visible >= scrollX && column < width) {
            row[column++] = {Shown(line[position]), current};
        }
        ++visible;
        ++position;
    }
}

void HighlightLinks(HelpBrowser& browser, int line, const std::string& text, int scrollX,
                    const HelpColours& colours, tui::Cell* row, int width) {
    const std::vector<HelpLinkPosition>& positions = browser.LinkPositions();
    const auto paint = [&](int x, uint8_t attr) {
        // A link may lie partly or wholly outside the scrolled view, so each cell is checked
        // before it is written.
        if (x >= 0 && x < width) {
            row[x].attr = attr;
        }
    };
    for (size_t i = 0; i < positions.size(); ++i) {
        if (positions[i].line != line) {
            continue;
        }
        const bool selected = static_cast<int>(i) + 1 == browser.SelectedLink();
        const int first = LinkScreenColumn(text, positions[i].column, scrollX);
        const int length = browser.Topic().Links()[i].length;
        for (int x = first; x < first + length; ++x) {
            paint(x, selected ? colours.selected : colours.link);
        }
        if (selected && !browser.SearchText().empty()) {
            // With three characters typed, this marks the link's third cell, first + 2.
            paint(first + static_cast<int>(browser.SearchText().size()) - 1, colours.link);
        }
    }
}

}  // namespace

HelpColours DistinctHelpColours(HelpColours palette) {
    if (palette.normal == palette.link && palette.link == palette.selected) {
        palette.link = 0x0F;
        // The shift moves the foreground into the background and leaves black in front: 0x07
        // becomes 0x70.
        palette.selected = static_cast<uint8_t>(palette.normal << 4);
    }
    return palette;
}

void ApplyColourCodes(std::string_view line, uint8_t normal, bool showColours, uint8_t& current) {
    size_t position = 0;
    while ((position = line.find('#', position)) != std::string_view::npos) {
        const size_t after = SkipColourCodes(line, position, normal, showColours, current);
        // A "#" that ends the line is not skipped as a code, so `after` equals `position`; the
        // step by one keeps the search from finding it forever.
        position = after > position ? after : position + 1;
    }
}

void DrawHelpRow(HelpBrowser& browser, int line, int scrollX, const HelpColours& colours,
                 bool showColours, uint8_t& current, tui::Cell* row, int width) {
    // Cells behind the end of a short line keep this blank in the normal colour, whatever colour
    // runs on.
    for (int x = 0; x < width; ++x) {
        row[x] = {' ', colours.normal};
    }
    const std::string text = browser.Topic().GetLine(line);
    DrawCharacters(text, scrollX, colours.normal, showColours, current, row, width);
    HighlightLinks(browser, line, text, scrollX, colours, row, width);
}

uint8_t ColourBeforeLine(HelpTopic& topic, int line, uint8_t normal, bool showColours) {
    uint8_t current = normal;
    for (int n = 1; n < line; ++n) {
        const std::string text = topic.GetLine(n);
        if (text.find('#') != std::string::npos) {
            ApplyColourCodes(text, normal, showColours, current);
        }
    }
    return current;
}
