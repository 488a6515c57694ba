/*
 * Checks the position FindText returns for combinations of case, whole words and start offset, and
 * that control bytes are searched like other characters. Failure to find is npos, for which None
 * is a short name.
 */
#include "tui/text_search.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t None = std::string_view::npos;

// Positions count from the start of the text, not from the offset: "ab" in "abab" from 1 is found
// at 2. For whole words an underscore belongs to the word, so only the last fido in "_fido fido_
// fido" counts, at 12.
TEST(TextSearch, CaseAndWholeWords) {
    struct Case {
        const char* text;
        const char* what;
        bool caseSensitive;
        bool wholeWords;
        size_t from;
        size_t found;
    } cases[] = {
        {"Fido fido", "fido", true, false, 0, 5},
        {"Fido fido", "fido", false, false, 0, 0},
        {"Fido fido", "FIDO", false, false, 1, 5},
        {"Fido fido", "FIDO", true, false, 0, None},
        {"fidonet fido", "fido", false, true, 0, 8},
        {"fidonet fido", "fido", false, false, 0, 0},
        {"_fido fido_ fido", "fido", true, true, 0, 12},
        {"(fido)", "fido", true, true, 0, 1},
        {"M\x9Aller m\x81ller", "m\x81ller", false, false, 0, 0},
        {"M\x9Aller m\x81ller", "m\x81ller", true, false, 0, 7},
        {"\x84rger", "\x8Erger", false, false, 0, 0},
        {"Stra\xE1"
         "e",
         "STRA\xE1"
         "E",
         false, true, 0, 0},
        {"M\x81llerei", "m\x81ller", false, true, 0, None},
        {"abc", "", false, false, 0, None},
        {"ab", "abc", false, false, 0, None},
        {"abab", "ab", true, false, 1, 2},
        {"abab", "ab", true, false, 3, None},
        {"x\r\ny", "\r\n", true, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.what);
        EXPECT_EQ(tui::FindText(c.text, c.what, {c.caseSensitive, c.wholeWords}, c.from), c.found);
    }
}

TEST(TextSearch, FindsNulAndCtrlZ) {
    // The length is given because a plain C string would end at the NUL. The literal is split
    // because the c would otherwise be read as part of the hex escape.
    const std::string text(
        "a\0b\x1A"
        "c",
        5);
    EXPECT_EQ(tui::FindText(text, std::string("\0b", 2), {}, 0), 1u);
    // Default options ignore case, so the capital C matches.
    EXPECT_EQ(tui::FindText(text,
                            "\x1A"
                            "C",
                            {}, 0),
              3u);
}

}  // namespace
