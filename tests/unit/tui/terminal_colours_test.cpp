/*
 * Checks how PC attribute bytes become terminal styles. StyleOf is run over a table of attributes,
 * colour counts and modes and then over the application palette, where text must stay apart from
 * its background. AnsiColourOf is checked over 16 inputs, and ColourPairs for handing out pair
 * numbers in order, reusing them and falling back when they run out. A ColourPairs object keeps
 * what it has handed out, so in its tests the order of the calls decides the numbers expected.
 */
#include "tui/terminal_colours.h"

#include <gtest/gtest.h>

#include "tui/palette.h"

namespace {

using namespace tui;

TerminalStyle Colours(int foreground, int background, bool bold = false) {
    TerminalStyle style;
    style.foreground = foreground;
    style.background = background;
    style.bold = bold;
    return style;
}

// Sets no colours: the expected foreground and background are those of a fresh TerminalStyle.
TerminalStyle Attributes(bool reverse, bool bold, bool dim, bool underline) {
    TerminalStyle style;
    style.reverse = reverse;
    style.bold = bold;
    style.dim = dim;
    style.underline = underline;
    return style;
}

TEST(StyleOf, AttributeBytesOnTerminals) {
    // The low four bits of attr are the text colour and the high ones the background, in PC order.
    // 0x1E is text 14 on 1, in ANSI order 11 on 4; with 8 colours the 11 becomes 3 plus bold. In
    // 0x9F the top bit is dropped, leaving background 1, again ANSI 4.
    struct Case {
        const char* name;
        uint8_t attr;
        int colours;
        ColourMode mode;
        TerminalStyle style;
    } cases[] = {
        {"yellow on blue, 256 colours", 0x1E, 256, ColourMode::Colour, Colours(11, 4)},
        {"yellow on blue, 16 colours", 0x1E, 16, ColourMode::Colour, Colours(11, 4)},
        {"yellow on blue, 8 colours: bold brown", 0x1E, 8, ColourMode::Colour, Colours(3, 4, true)},
        {"red on grey", 0x74, 256, ColourMode::Colour, Colours(1, 7)},
        {"black on cyan", 0x30, 256, ColourMode::Colour, Colours(0, 6)},
        {"bright background shown dark", 0x9F, 256, ColourMode::Colour, Colours(15, 4)},
        {"white on red, 8 colours", 0x4F, 8, ColourMode::Colour, Colours(7, 1, true)},
        // Where bold is not shown brighter, these would vanish into their background.
        {"dark grey shadow, 8 colours: dim white", 0x08, 8, ColourMode::Colour,
         [] {
             // With 8 colours, dark grey loses its bright bit and would be black on black, so
             // dimmed white stands in for it.
             TerminalStyle style = Colours(7, 0);
             style.dim = true;
             return style;
         }()},
        {"bright white on grey, 8 colours: black", 0x7F, 8, ColourMode::Colour, Colours(0, 7)},
        {"light cyan on cyan, 8 colours: black", 0x3B, 8, ColourMode::Colour, Colours(0, 6)},
        {"light blue on blue, 8 colours: white", 0x19, 8, ColourMode::Colour, Colours(7, 4)},
        {"bright white on grey, 16 colours", 0x7F, 16, ColourMode::Colour, Colours(15, 7)},
        {"no colours: grey on black", 0x07, 0, ColourMode::Monochrome,
         Attributes(false, false, false, false)},
        {"no colours: reverse", 0x70, 0, ColourMode::Monochrome,
         Attributes(true, false, false, false)},
        {"no colours: bright", 0x0F, 0, ColourMode::Monochrome,
         Attributes(false, true, false, false)},
        {"no colours: underline", 0x01, 0, ColourMode::Monochrome,
         Attributes(false, false, false, true)},
        {"no colours: bright underline", 0x09, 0, ColourMode::Monochrome,
         Attributes(false, true, false, true)},
        {"NO_COLOR on a colour terminal: reverse", 0x70, 256, ColourMode::BlackWhite,
         Attributes(true, false, false, false)},
        {"NO_COLOR: dark grey on grey", 0x78, 256, ColourMode::BlackWhite,
         Attributes(true, false, true, false)},
        {"NO_COLOR: dark grey", 0x08, 256, ColourMode::BlackWhite,
         Attributes(false, false, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TerminalStyle style = StyleOf(c.attr, c.colours, c.mode);
        EXPECT_EQ(style.foreground, c.style.foreground);
        EXPECT_EQ(style.background, c.style.background);
        EXPECT_EQ(style.bold, c.style.bold);
        EXPECT_EQ(style.dim, c.style.dim);
        EXPECT_EQ(style.reverse, c.style.reverse);
        EXPECT_EQ(style.underline, c.style.underline);
    }
}

// On a terminal with 8 colours that does not show bold brighter, every palette entry's text
// differs from its background. The reserved entries (0x00) are never drawn.
TEST(StyleOf, NoPaletteEntryDrawsTextInItsBackgroundOnEightColours) {
    const Palette palette = ApplicationPalette(ColourMode::Colour);
    for (size_t i = 0; i < palette.size(); ++i) {
        const uint8_t attr = palette[i];
        if (attr == 0x00) {
            continue;
        }
        SCOPED_TRACE(testing::Message() << "entry " << i + 1 << " attribute " << int(attr));
        const TerminalStyle style = StyleOf(attr, 8, ColourMode::Colour);
        // Bold does not count as a difference here: the two colours must differ by themselves.
        EXPECT_NE(style.foreground, style.background);
    }
}

TEST(AnsiColourOf, PcOrderToAnsiOrder) {
    // The two orders swap the red and blue bits, bits 0 and 2: 1 becomes 4 and 3 becomes 6, while
    // 2 and 5 stay. Bit 3, bright, is kept, so 9 becomes 12.
    const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int pc = 0; pc < 16; ++pc) {
        SCOPED_TRACE(pc);
        EXPECT_EQ(AnsiColourOf(pc), expected[pc]);
    }
}

TEST(ColourPairs, HandedOutOnFirstUse) {
    ColourPairs pairs(64);
    bool fresh = false;
    EXPECT_EQ(pairs.PairOf(7, 4, fresh), 1);
    EXPECT_TRUE(fresh);
    EXPECT_EQ(pairs.PairOf(3, 4, fresh), 2);
    EXPECT_TRUE(fresh);
    // A known combination gives its old number back, and fresh must be set to false and not just
    // left as the call before set it.
    EXPECT_EQ(pairs.PairOf(7, 4, fresh), 1);
    EXPECT_FALSE(fresh);
}

// An 8-colour terminal has 64 pairs with pair 0 its default: all 64 combinations of 8 colours
// cannot have a pair of their own. The last one takes a pair with its background.
TEST(ColourPairs, WhenAllAreTakenTheBackgroundIsKept) {
    ColourPairs pairs(64);
    bool fresh = false;
    int handedOut = 0;
    for (int background = 0; background < 8; ++background) {
        for (int foreground = 0; foreground < 8; ++foreground) {
            // Held back for the call after the loop; the other 63 use up pairs 1 to 63.
            if (background == 7 && foreground == 7) {
                continue;
            }
            const int pair = pairs.PairOf(foreground, background, fresh);
            EXPECT_TRUE(fresh);
            EXPECT_EQ(pair, ++handedOut);
        }
    }
    EXPECT_EQ(handedOut, 63);
    const int pair = pairs.PairOf(7, 7, fresh);
    EXPECT_FALSE(fresh);
    // Foreground 0 on background 7 was the 57th combination, 7 * 8 + 1, so both calls give pair
    // 57. fresh is checked beforehand because this call writes it again.
    EXPECT_EQ(pair, pairs.PairOf(0, 7, fresh));  // the first pair on that background

    // With two pairs and pair 0 reserved, only pair 1 can be handed out.
    ColourPairs none(2);
    EXPECT_EQ(none.PairOf(1, 2, fresh), 1);
    EXPECT_EQ(none.PairOf(1, 3, fresh), 0);  // no pair with that background: the default
    EXPECT_FALSE(fresh);
}

}  // namespace
