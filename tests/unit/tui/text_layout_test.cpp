/*
 * Checks how text is split into lines of a given width: wrapping at blanks, cutting long words,
 * breaking at CR or LF, and centring. Render turns the positioned lines into padded strings, so
 * one comparison covers both the text and the column of each line.
 */
#include "tui/text_layout.h"

#include <gtest/gtest.h>

namespace {

// The lines as a width-wide picture, one string per line, blanks around them.
std::vector<std::string> Render(const std::string& text, int width, int maxLines = -1) {
    std::vector<std::string> rows;
    for (const tui::TextLine& line : tui::LayoutText(text, width, maxLines)) {
        std::string row(size_t(width), ' ');
        // The row keeps its width only while the line fits. A line reaching past the edge makes
        // the row longer, and the comparison fails.
        row.replace(size_t(line.column), line.text.size(), line.text);
        rows.push_back(row);
    }
    return rows;
}

// The \x03 mark centres up to the next CR, across wraps. The left margin is half the free space
// rounded down: "abc" in 7 starts at column 2, "ab" in 5 at column 1.
TEST(LayoutText, WrapsBreaksAndCentres) {
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::vector<std::string> rows;
    } cases[] = {
        {"fits", "abc def", 10, {"abc def   "}},
        {"wraps at the blank", "abc def ghi", 8, {"abc def ", "ghi     "}},
        {"blanks at a wrap vanish", "abc    def", 5, {"abc  ", "def  "}},
        {"long word is cut", "abcdefghij", 4, {"abcd", "efgh", "ij  "}},
        {"word exactly the width", "abcd efgh", 4, {"abcd", "efgh"}},
        {"CR breaks", "ab\rcd", 5, {"ab   ", "cd   "}},
        {"LF after CR skipped", "ab\r\ncd", 5, {"ab   ", "cd   "}},
        {"LF alone breaks", "ab\ncd", 5, {"ab   ", "cd   "}},
        {"empty line", "ab\r\rcd", 3, {"ab ", "   ", "cd "}},
        {"leading blank kept", " Heading:", 10, {" Heading: "}},
        {"blank after CR kept", "a\r  b", 4, {"a   ", "  b "}},
        {"centred",
         "\x03"
         "abc",
         7,
         {"  abc  "}},
        {"centred until CR",
         "\x03"
         "ab cd ef\rgh",
         5,
         {"ab cd", " ef  ", "gh   "}},
        {"centre on a later line",
         "ab\r\x03"
         "cd",
         6,
         {"ab    ", "  cd  "}},
        {"odd space rounds down",
         "\x03"
         "ab",
         5,
         {" ab  "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Render(c.text, c.width), c.rows);
    }
}

TEST(LayoutText, StopsAtTheLineLimitAndNeverLoopsOnNoWidth) {
    EXPECT_EQ(Render("a\rb\rc", 3, 2), (std::vector<std::string>{"a  ", "b  "}));
    // With no width a line could take no character, and a layout that kept trying would never
    // advance.
    EXPECT_TRUE(tui::LayoutText("abc", 0).empty());
    EXPECT_EQ(Render("Input does not conform to picture:\r&&", 36),
              (std::vector<std::string>{"Input does not conform to picture:  ",
                                        "&&                                  "}));
}

}  // namespace
