// Attribute bytes to terminal colours, and colour pairs handed out on first use.
#include "tui/terminal_colours.h"

namespace tui {

namespace {

// Maps PC attribute bytes to what a terminal can show. StyleOf picks colours or plain text styles,
// and PairOf then finds a pair number for a foreground and background. The table swaps bits 0 and
// 2 of a colour, so 1 becomes 4 and 3 becomes 6.
constexpr int AnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

TerminalStyle WithoutColours(uint8_t attr) {
    const int foreground = attr & 0x0F;
    const int background = (attr >> 4) & 0x07;
    TerminalStyle style;
    style.reverse = background != 0;
    style.bold = foreground > 8;
    style.dim = foreground == 8;
    style.underline = background == 0 && (foreground & 7) == 1;
    return style;
}

// Black on the light ANSI colours (green, yellow, cyan, white), white on the dark ones.
int ContrastTo(int ansiBackground) {
    const bool light =
        ansiBackground == 2 || ansiBackground == 3 || ansiBackground == 6 || ansiBackground == 7;
    return light ? 0 : 7;
}

}  // namespace

int AnsiColourOf(int pcColour) {
    // The brightness bit passes through unchanged: 9 gives 4 + 8 = 12.
    return AnsiOfPc[pcColour & 7] + (pcColour & 8);
}

TerminalStyle StyleOf(uint8_t attr, int colours, ColourMode mode) {
    if (mode != ColourMode::Colour || colours < 8) {
        return WithoutColours(attr);
    }
    TerminalStyle style;
    style.background = AnsiColourOf((attr >> 4) & 0x07);
    if (colours >= 16) {
        style.foreground = AnsiColourOf(attr & 0x0F);
    } else {
        style.foreground = AnsiColourOf(attr & 0x07);
        style.bold = (attr & 0x08) != 0;
        // Many terminals do not show bold brighter: a bright foreground on its own dark colour
        // (bright white on grey, dark grey on black) would vanish. It takes the colour that
        // stands out from the background instead.
        if (style.bold && style.foreground == style.background) {
            style.foreground = ContrastTo(style.background);
            style.bold = false;
            // Dark grey on black (a shadow) stays dark where the terminal can dim.
            style.dim = style.background == 0;
        }
    }
    return style;
}

ColourPairs::ColourPairs(int pairs) : limit_(pairs) {}

int ColourPairs::PairOf(int foreground, int background, bool& fresh) {
    fresh = false;
    const size_t key = size_t((foreground & 15) * 16 + (background & 15));
    if (pairs_[key] != 0) {
        return pairs_[key];
    }
    if (next_ < limit_) {
        pairs_[key] = int16_t(next_++);
        fresh = true;
        return pairs_[key];
    }
    // Once the pairs run out, one with the same background is borrowed, whatever its foreground; 0
    // is the last resort.
    for (int other = 0; other < 16; ++other) {
        if (int pair = pairs_[size_t(other * 16 + (background & 15))]; pair != 0) {
            return pair;
        }
    }
    return 0;
}

}  // namespace tui
