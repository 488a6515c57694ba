// PC attribute bytes on a terminal: the colours and attributes each byte is shown with, and
// colour pairs handed out on first use.
#pragma once

#include <array>
#include <cstdint>

#include "tui/screen.h"

namespace tui {

// How a cell's attribute is shown. Colours are ANSI numbers (0 black, 1 red, 2 green, 3 yellow,
// 4 blue, 5 magenta, 6 cyan, 7 white, 8-15 the bright ones); -1 leaves the terminal's own.
struct TerminalStyle {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool dim = false;
    bool reverse = false;
    bool underline = false;

    friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

// The ANSI number of a PC colour (0-15): blue and red, cyan and brown change places.
int AnsiColourOf(int pcColour);

// The style of an attribute byte on a terminal with `colours` colours (terminfo's count):
// with 16 or more the PC colours as they are; with 8 bright foregrounds as bold, except that a
// bright foreground on its own dark colour takes black or white (whichever stands out; dim
// white for dark grey on black); bright
// backgrounds always as their dark colour (the PC's blink bit). In the black-and-white and
// monochrome modes no colours at all: a light background is reverse video, a bright foreground
// bold, dark grey dim, and blue on black (the monochrome underline) underlined.
TerminalStyle StyleOf(uint8_t attr, int colours, ColourMode mode);

// Colour pairs numbered in the order the (foreground, background) combinations are first
// used, from 1 (pair 0 is the terminal's default colours) up to the terminal's count.
class ColourPairs {
public:
    // `pairs`: the terminal's number of pairs, pair 0 included.
    explicit ColourPairs(int pairs = 0);

    // The pair of ANSI colours 0-15. `fresh` tells that the pair was just handed out and must
    // be set up. When all pairs are taken: a pair with the same background (so areas keep their
    // colour), else pair 0.
    int PairOf(int foreground, int background, bool& fresh);

private:
    int limit_;
    int next_ = 1;
    std::array<int16_t, 256> pairs_{};  // by foreground * 16 + background; 0 = none yet
};

}  // namespace tui
