// How the help viewer turns display lines into screen cells: colour codes that run on from the
// start of the topic, and the highlighted links.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "help/help_browser.h"
#include "tui/screen.h"

// The colour a colour code's digit switches to (foreground, 0 to 15).
inline constexpr std::array<uint8_t, 16> ColourMap = {0, 1, 2,  3,  4,  5,  6,  7,
                                                      8, 9, 10, 11, 12, 13, 14, 15};

// The viewer's three colours: normal text, link and selected link.
struct HelpColours {
    uint8_t normal = 0;
    uint8_t link = 0;
    uint8_t selected = 0;
};

// The colours to draw with. When the palette gives all three alike (the black-and-white and
// monochrome palettes), links are bright white on black and the selected link is the normal
// colour reversed, so that links still stand out.
HelpColours DistinctHelpColours(HelpColours palette);

// Applies the colour codes of one display line to `current`: "#" and a hexadecimal digit set
// the foreground (only when `showColours`), "#!" brings back `normal`.
void ApplyColourCodes(std::string_view line, uint8_t normal, bool showColours, uint8_t& current);

// Fills `row` (`width` cells) with display line `line` (from 1) of the browser's topic,
// scrolled by `scrollX` columns: the characters in the colour that runs on in `current`
// (changed by the line's colour codes, which are not shown), then the links of the line in the
// link or selected colour, with the cell that the typed search text reaches marked in the link
// colour.
void DrawHelpRow(HelpBrowser& browser, int line, int scrollX, const HelpColours& colours,
                 bool showColours, uint8_t& current, tui::Cell* row, int width);

// The colour in force at the start of display line `line` (from 1): the colour codes of all
// lines above it applied in order to the normal colour.
uint8_t ColourBeforeLine(HelpTopic& topic, int line, uint8_t normal, bool showColours);
