/*
 * Draws single rows of help topics into cell arrays and checks the characters and attributes that
 * come out. A browser supplies the laid-out topic and its selected link, DrawHelpRow fills the
 * cells, and the Draw helper turns them into two strings that can be compared at once. The colour
 * in force is passed by reference from row to row, so rows have to be drawn from top to bottom, or
 * start from the value ColourBeforeLine gives. The last tests check the colour functions without a
 * browser.
 */
#include "help/help_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiled_help.h"
#include "scratch_dir.h"

namespace {

// The order is normal text, link, selected link. A colour code replaces the low four bits of the
// attribute and keeps the high four, so "#4" turns 0x30 into 0x34.
constexpr HelpColours WindowColours = {0x30, 0x3E, 0x1E};
// Serves both as the layout width of the browser and as the number of cells drawn.
constexpr int RowWidth = 24;

// Topics: 1 two links on the first line and one on the second; 2 a colour code before a link
// and one that runs on to the next lines; 3 no links; 5 and 6 a link with a blank, 6 behind a
// colour code.
const char* const DrawingSource =
    "@topic 1\n"
    "@verbatim\n"
    "Siehe {Pfade|2} und {Namen|3}.\n"
    "  {Inhalt|1}\n"
    "@end\n"
    "@topic 2\n"
    "@verbatim\n"
    "#4rot#! und {Ziel|1} normal\n"
    "weiter #2gr\xC3\xBCn\n"
    "noch gr\xC3\xBCn\n"
    "#!zur\xC3\xBC"
    "ck\n"
    "@end\n"
    "@topic 3\n"
    "Nur Text.\n"
    "@topic 5\n"
    "Zum {n\xC3\xA4"
    "chsten Text|1}\n"
    "@topic 6\n"
    "#4Zum#! {n\xC3\xA4"
    "chsten Text|1}\n";

// Every test here reads from the same DrawingSource and chooses its topic by context.
class HelpDrawingTest : public ScratchDir {
protected:
    // Null after a reported failure, so callers ASSERT on the result first.
    std::unique_ptr<HelpBrowser> Browser(uint16_t context) {
        auto file = OpenCompiledHelp(path("test.hlp"), DrawingSource);
        if (!file) {
            return nullptr;
        }
        return std::make_unique<HelpBrowser>(std::move(file), context, RowWidth);
    }
};

// A row as text and as one attribute letter per cell, for comparing whole rows at once: the
// letters name the attributes of `legend` in order (a, b, c, ...). Rows are compared without
// their trailing blanks and trailing cells of the first attribute.
struct DrawnRow {
    // Bytes in the character set of the help file, not UTF-8: an \xC3\xBC in the source comes out
    // as \x81.
    std::string text;
    std::string attrs;
};

// `current` is the colour in force before the row and is updated to the one after it. Passing the
// same variable for the next line carries a colour on.
DrawnRow Draw(HelpBrowser& browser, int line, int scrollX, bool showColours, uint8_t& current,
              const std::vector<uint8_t>& legend, const HelpColours& colours = WindowColours) {
    tui::Cell row[RowWidth];
    DrawHelpRow(browser, line, scrollX, colours, showColours, current, row, RowWidth);
    DrawnRow drawn;
    for (const tui::Cell& cell : row) {
        drawn.text += static_cast<char>(cell.ch);
        // Stays '?' for an attribute that is not in the legend, so an unexpected colour shows up
        // as a mismatch in the compared string.
        char letter = '?';
        for (size_t i = 0; i < legend.size(); ++i) {
            if (legend[i] == cell.attr) {
                letter = static_cast<char>('a' + i);
            }
        }
        drawn.attrs += letter;
    }
    // For a row of nothing but blanks find_last_not_of returns npos, and npos + 1 wraps to 0, so
    // the whole string is erased as intended. The same holds for the attributes below.
    drawn.text.erase(drawn.text.find_last_not_of(' ') + 1);
    drawn.attrs.erase(drawn.attrs.find_last_not_of('a') + 1);
    return drawn;
}

// "Siehe " fills six cells, Pfade five, " und " five and Namen five, which gives the letter groups
// of the first step. With selection 0 both links keep the plain link colour.
TEST_F(HelpDrawingTest, HighlightsLinksOnOneAndOnSeveralLines) {
    auto browser = Browser(1);
    ASSERT_TRUE(browser);
    const std::vector<uint8_t> legend = {0x30, 0x3E, 0x1E};
    struct Step {
        int selected;
        int line;
        const char* text;
        const char* attrs;
    } steps[] = {
        {1, 1, "Siehe Pfade und Namen.", "aaaaaacccccaaaaabbbbb"}, {1, 2, "  Inhalt", "aabbbbbb"},
        {2, 1, "Siehe Pfade und Namen.", "aaaaaabbbbbaaaaaccccc"}, {3, 2, "  Inhalt", "aacccccc"},
        {0, 1, "Siehe Pfade und Namen.", "aaaaaabbbbbaaaaabbbbb"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.selected * 10 + step.line);
        browser->SelectLink(step.selected);
        uint8_t current = 0x30;
        const DrawnRow row = Draw(*browser, step.line, 0, true, current, legend);
        EXPECT_EQ(row.text, step.text);
        EXPECT_EQ(row.attrs, step.attrs);
    }
}

// The link text is stored with byte 255 in place of its blank, and drawing turns it back into one.
// The 13 cells of the link, blank included, share one colour.
TEST_F(HelpDrawingTest, ABlankInALinkTextIsShownAsABlank) {
    auto browser = Browser(3);
    ASSERT_TRUE(browser);
    browser->SwitchToTopic(5);
    ASSERT_EQ(browser->Topic().GetLine(1),
              "Zum n\x84"
              "chsten\xFFText");
    const std::vector<uint8_t> legend = {0x30, 0x3E, 0x1E};
    // The strings only label the two passes. The first draws topic 5, then the switch at the end
    // of the body brings up topic 6, whose codes must not shift the link.
    for (const char* lead : {"", "#4"}) {
        SCOPED_TRACE(lead);
        uint8_t current = 0x30;
        const DrawnRow row = Draw(*browser, 1, 0, false, current, legend);
        EXPECT_EQ(row.text,
                  "Zum n\x84"
                  "chsten Text");
        EXPECT_EQ(row.attrs, "aaaaccccccccccccc");
        browser->SwitchToTopic(6);
    }
}

// Pfade begins at column 6, so scrolling by 8 cuts off two of its letters and leaves three
// highlighted cells.
TEST_F(HelpDrawingTest, ScrolledSidewaysLinksMoveWithTheText) {
    auto browser = Browser(1);
    ASSERT_TRUE(browser);
    uint8_t current = 0x30;
    const DrawnRow row = Draw(*browser, 1, 8, true, current, {0x30, 0x3E, 0x1E});
    EXPECT_EQ(row.text, "ade und Namen.");
    EXPECT_EQ(row.attrs, "cccaaaaabbbbb");
}

// The last typed character is drawn in the plain link colour inside the selected link: after "nam"
// it is the m, the third of the five cells of Namen.
TEST_F(HelpDrawingTest, MarksHowFarTheTypedTextReaches) {
    auto browser = Browser(1);
    ASSERT_TRUE(browser);
    browser->AddSearchCharacter('n');
    browser->AddSearchCharacter('a');
    browser->AddSearchCharacter('m');
    ASSERT_EQ(browser->SelectedLink(), 2);
    uint8_t current = 0x30;
    const DrawnRow row = Draw(*browser, 1, 0, true, current, {0x30, 0x3E, 0x1E});
    EXPECT_EQ(row.attrs, "aaaaaabbbbbaaaaaccbcc");
}

TEST_F(HelpDrawingTest, ColourCodesAreHiddenAndRunOnToTheFollowingLines) {
    auto browser = Browser(2);
    ASSERT_TRUE(browser);
    const std::vector<uint8_t> legend = {0x30, 0x34, 0x1E, 0x32};
    struct Line {
        const char* text;
        const char* attrs;
    } lines[] = {
        {"rot und Ziel normal", "bbbaaaaacccc"},
        {"weiter gr\x81n", "aaaaaaadddd"},
        {"noch gr\x81n", "ddddddddd"},
        {"zur\x81"
         "ck",
         ""},
    };
    uint8_t current = 0x30;
    for (int line = 1; line <= 4; ++line) {
        SCOPED_TRACE(line);
        const DrawnRow row = Draw(*browser, line, 0, true, current, legend);
        EXPECT_EQ(row.text, lines[line - 1].text);
        EXPECT_EQ(row.attrs, lines[line - 1].attrs);
    }
}

TEST_F(HelpDrawingTest, AColourSetAboveTheViewIsInForceInIt) {
    auto browser = Browser(2);
    ASSERT_TRUE(browser);
    struct Case {
        int firstLine;
        uint8_t colour;
    } cases[] = {{1, 0x30}, {2, 0x30}, {3, 0x32}, {4, 0x32}, {5, 0x30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        EXPECT_EQ(ColourBeforeLine(browser->Topic(), c.firstLine, 0x30, true), c.colour);
        EXPECT_EQ(ColourBeforeLine(browser->Topic(), c.firstLine, 0x30, false), 0x30);
    }
    uint8_t current = ColourBeforeLine(browser->Topic(), 3, 0x30, true);
    const DrawnRow row = Draw(*browser, 3, 5, true, current, {0x30, 0x32});
    EXPECT_EQ(row.text, "gr\x81n");
    EXPECT_EQ(row.attrs, "bbbb");
}

// Scrolling counts visible characters. Two columns remove "ro" and not the two characters of "#4",
// and the colour of the skipped code still applies to the t.
TEST_F(HelpDrawingTest, ScrolledSidewaysOverAColourCodeTheLinkStaysOnItsText) {
    auto browser = Browser(2);
    ASSERT_TRUE(browser);
    uint8_t current = 0x30;
    const DrawnRow row = Draw(*browser, 1, 2, true, current, {0x30, 0x34, 0x1E});
    EXPECT_EQ(row.text, "t und Ziel normal");
    EXPECT_EQ(row.attrs, "baaaaacccc");
}

// With three equal colours links could not be told from text, so distinct ones are derived first.
// The codes still take up no cells, but "rot" keeps 0x07.
TEST_F(HelpDrawingTest, OnAMonochromeScreenCodesAreHiddenAndTheColourStays) {
    auto browser = Browser(2);
    ASSERT_TRUE(browser);
    const HelpColours mono = DistinctHelpColours({0x07, 0x07, 0x07});
    ASSERT_EQ(mono.link, 0x0F);
    ASSERT_EQ(mono.selected, 0x70);
    uint8_t current = 0x07;
    const DrawnRow first = Draw(*browser, 1, 0, false, current, {0x07, 0x70}, mono);
    EXPECT_EQ(first.text, "rot und Ziel normal");
    EXPECT_EQ(first.attrs, "aaaaaaaabbbb");
    // The legend holds only 0x07, so an empty attribute string proves that "#2" changed no cell.
    const DrawnRow second = Draw(*browser, 2, 0, false, current, {0x07}, mono);
    EXPECT_EQ(second.text, "weiter gr\x81n");
    EXPECT_EQ(second.attrs, "");
}

// Two equal colours are not enough: {0x07, 0x07, 0x70} passes through unchanged.
TEST(DistinctHelpColoursTest, ChangesOnlyThreeEqualColours) {
    struct Case {
        HelpColours palette;
        HelpColours expected;
    } cases[] = {
        {{0x30, 0x3E, 0x1E}, {0x30, 0x3E, 0x1E}}, {{0x70, 0x7E, 0x1E}, {0x70, 0x7E, 0x1E}},
        {{0x07, 0x07, 0x07}, {0x07, 0x0F, 0x70}}, {{0x70, 0x70, 0x70}, {0x70, 0x0F, 0x00}},
        {{0x07, 0x07, 0x70}, {0x07, 0x07, 0x70}},
    };
    for (const Case& c : cases) {
        // Packs the three attributes into one number, so a failure names its palette.
        SCOPED_TRACE(c.palette.normal * 65536 + c.palette.link * 256 + c.palette.selected);
        const HelpColours colours = DistinctHelpColours(c.palette);
        EXPECT_EQ(colours.normal, c.expected.normal);
        EXPECT_EQ(colours.link, c.expected.link);
        EXPECT_EQ(colours.selected, c.expected.selected);
    }
}

// "#!" returns to the normal colour passed in, here 0x30, whereas a digit builds on the current
// colour: from 0x70, "#e" gives 0x7E and "#1" then 0x71. Hex digits work in either case, and "#x"
// leaves the colour alone.
TEST(ApplyColourCodesTest, FollowsTheCodesOfALine) {
    struct Case {
        const char* line;
        uint8_t start;
        uint8_t expected;
    } cases[] = {
        {"kein Code", 0x34, 0x34}, {"#4rot", 0x30, 0x34},
        {"#4rot#!", 0x30, 0x30},   {"#e#1", 0x70, 0x71},
        {"#Fhell", 0x70, 0x7F},    {"am Ende #", 0x30, 0x30},  // a"#" that ends the line is no code
        {"#x", 0x34, 0x34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        uint8_t current = c.start;
        ApplyColourCodes(c.line, 0x30, true, current);
        EXPECT_EQ(current, c.expected);
    }
}

}  // namespace
