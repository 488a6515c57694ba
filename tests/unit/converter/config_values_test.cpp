/*
 * Tests three helpers for configuration values: splitting a value into words, completing a
 * directory name, and turning code page 437 text into capitals. The last two change their argument
 * in place, so the tests work on copies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter/config.h"

namespace {

using Words = std::vector<std::string>;

// Separators between words count as one, however many there are. At the start they give one empty
// word, at the end none. At most nine words are kept: "10" and "11" are dropped and the result is
// still true.
TEST(SplitWords, CutsAtBlanksTabsCommasAndSemicolons) {
    const struct {
        std::string value;
        Words expected;
    } cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"a b\tc,d;e", {"a", "b", "c", "d", "e"}},
        {"a , ;\t b", {"a", "b"}},
        {"a b ", {"a", "b"}},
        {",a", {"", "a"}},
        {"; ,a", {"", "a"}},
        {"1 2 3 4 5 6 7 8 9 10 11", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Filled beforehand to show that old words are replaced and not added to.
        Words words = {"stale"};
        EXPECT_TRUE(splitWords(c.value, words));
        EXPECT_EQ(words, c.expected);
    }
}

// Either slash at the end counts as present. An empty name stays empty, since a slash would turn
// it into the root directory.
TEST(AppendBackslash, AppendsASlashOnlyWhereNeeded) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"dir", "dir/"},
        {"c:\\dir", "c:\\dir/"},
        {"c:\\dir\\", "c:\\dir\\"},
        {"/var/dir/", "/var/dir/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        std::string text = c.in;
        appendBackslash(text);
        EXPECT_EQ(text, c.out);
    }
}

TEST(UpperCaseCp437, ConvertsAsciiAndCp437SmallLetters) {
    std::string text =
        "az AZ 09 /_.\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x91\x93\x94\x95\x96\x97"
        "\x98\xA0\xA1\xA2\xA3\xA4";
    upperCaseCp437(text);
    // The text is split into pieces because a hexadecimal escape takes in all hex digits after it:
    // "\x90" directly followed by 'A' would be read as one number.
    EXPECT_EQ(text,
              "AZ AZ 09 /_.\x9A\x90"
              "A\x8E"
              "A\x8F\x80"
              "EEEIII\x92O\x99OUUYAIOU\xA5");
}

// Checks both directions: bytes in the list must change, the others must not. The zero byte is not
// in the list, as the literal's terminator is not part of the string.
TEST(UpperCaseCp437, LeavesEveryOtherByteAlone) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        all += static_cast<char>(b);
    }
    std::string upper = all;
    upperCaseCp437(upper);
    const std::string changed =
        "abcdefghijklmnopqrstuvwxyz\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8D\x91\x93"
        "\x94\x95\x96\x97\x98\xA0\xA1\xA2\xA3\xA4";
    for (int b = 0; b < 256; ++b) {
        if (changed.find(static_cast<char>(b)) == std::string::npos) {
            EXPECT_EQ(upper[static_cast<size_t>(b)], all[static_cast<size_t>(b)]) << "byte " << b;
        } else {
            EXPECT_NE(upper[static_cast<size_t>(b)], all[static_cast<size_t>(b)]) << "byte " << b;
        }
    }
}

}  // namespace
