/*
 * Checks the reader that takes one key and value at a time from an open text file. Each test
 * writes a scratch file, and readAll turns the sequence of results into strings, so that a whole
 * file is compared with one list. Blank and comment lines leave no trace in that list, while a
 * line without separator appears as "!".
 */
#include "gateway/key_value_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scratch_dir.h"

namespace {

class KeyValueLineTest : public ScratchDir {
protected:
    // Every result of reading the file to its end: "[key]=[value]" per setting, "!" per line
    // without separator.
    std::vector<std::string> readAll(const std::string& contents, size_t size = 499) {
        writeFile("list.txt", contents);
        platform::InputFile file;
        EXPECT_TRUE(file.open(path("list.txt")));
        std::vector<std::string> results;
        // Both strings are reused from call to call, so text left over from before would show, for
        // instance in the empty value of "a=".
        std::string key = "stale";
        std::string value = "stale";
        for (;;) {
            const LineResult result = readKeyValueLine(file, key, value, size);
            if (result == LineResult::EndOfFile) {
                break;
            }
            results.push_back(result == LineResult::NoSeparator ? "!"
                                                                : "[" + key + "]=[" + value + "]");
        }
        // The end has to be lasting: another call must not go on with text behind a Ctrl-Z.
        EXPECT_EQ(readKeyValueLine(file, key, value, size), LineResult::EndOfFile);
        return results;
    }
};

using Results = std::vector<std::string>;

// The key ends at the first '=' or ':', whichever comes earlier, and the rest of the line is the
// value, further separators included. Blanks and tabs around both are removed, while letter case
// and inner blanks stay.
TEST_F(KeyValueLineTest, ReadsSettingsInEveryWriting) {
    const struct {
        const char* name;
        std::string contents;
        Results expected;
    } cases[] = {
        {"equals sign, no blanks", "zcoutdir=c:\\zc\\\r\n", {"[zcoutdir]=[c:\\zc\\]"}},
        {"padded mixed case", "ZCOutDir      = c:\\zc\\\r\n", {"[ZCOutDir]=[c:\\zc\\]"}},
        {"leading blanks, colon, trailing blanks",
         "  \t zcoutdir:  c:\\zc\\  \t \r\n",
         {"[zcoutdir]=[c:\\zc\\]"}},
        {"drive letter read as key", "fidooutdir c:\\fido\\\r\n", {"[fidooutdir c]=[\\fido\\]"}},
        {"semicolon in value",
         "origin = Gate; mit Semikolon\r\n",
         {"[origin]=[Gate; mit Semikolon]"}},
        {"only the first separator counts", "organisation = a=b:c\n", {"[organisation]=[a=b:c]"}},
        {"colon before equals sign", "a:b=c\n", {"[a]=[b=c]"}},
        {"empty value and empty key", "a=\n= x\n", {"[a]=[]", "[]=[x]"}},
        {"tabs around both", "a\t=\tb c\t\n", {"[a]=[b c]"}},
        {"LF alone ends a line", "a=1\nb=2\n", {"[a]=[1]", "[b]=[2]"}},
        {"last line without line end", "a=1\r\nb=2", {"[a]=[1]", "[b]=[2]"}},
        {"CR cuts the line", "a=1\r2\nb=3\n", {"[a]=[1]", "[b]=[3]"}},
        {"NUL ends the line's text", std::string("a=1\0xyz\nb=2\n", 12), {"[a]=[1]", "[b]=[2]"}},
        {"line without separator", "a=1\njust text\nb=2\n", {"[a]=[1]", "!", "[b]=[2]"}},
        {"empty file", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readAll(c.contents), c.expected);
    }
}

// A comment mark counts here as the first character after any blanks. The semicolon in "Gate; mit
// Semikolon" above belongs to the value.
TEST_F(KeyValueLineTest, PassesOverBlankAndCommentLines) {
    const std::string contents =
        "; comment\r\n# other comment\r\n   ; indented\r\n\t# tabbed\r\n\t\t\r\n\r\n   \n"
        "a=1\r\n;b=2\r\n";
    EXPECT_EQ(readAll(contents), Results{"[a]=[1]"});
}

TEST_F(KeyValueLineTest, CtrlZEndsTheFile) {
    // The literals are split because a hex escape takes as many hex digits as follow: "\x1Ab"
    // would be read as one number.
    EXPECT_EQ(readAll("a=1\r\n\x1A"
                      "b=2\r\n"),
              Results{"[a]=[1]"});
    // Text before a Ctrl-Z in the same line still counts as a setting.
    EXPECT_EQ(readAll("a=1\x1A"
                      "b=2\r\n"),
              Results{"[a]=[1]"});
    EXPECT_EQ(readAll("\x1A"
                      "a=1\r\n"),
              Results{});
}

TEST_F(KeyValueLineTest, ReadsLongLinesInPiecesOf899Characters) {
    // 1000 characters: a piece of 899, then one of 101.
    const std::string first = "a=" + std::string(897, 'x');
    const std::string second = "b=" + std::string(99, 'y');
    // The second piece is treated as a line of its own and needs its own separator. The size of
    // 2000 keeps the value from being cut at the default 499.
    EXPECT_EQ(
        readAll(first + second + "\r\n", 2000),
        (Results{"[a]=[" + std::string(897, 'x') + "]", "[b]=[" + std::string(99, 'y') + "]"}));
    // Exactly 899 characters: the line end alone follows as an empty line.
    EXPECT_EQ(readAll(first + "\nc=3\n", 2000),
              (Results{"[a]=[" + std::string(897, 'x') + "]", "[c]=[3]"}));
    // The second piece without separator makes the file invalid.
    EXPECT_EQ(readAll(first + std::string(101, 'z') + "\n", 2000),
              (Results{"[a]=[" + std::string(897, 'x') + "]", "!"}));
}

TEST_F(KeyValueLineTest, CutsKeyAndValueToTheSizeBeforeTrimming) {
    // With size 5 the key part "abcd  efg " is cut to "abcd " and the value part " 123   4567" to
    // " 123 "; trimming then leaves "abcd" and "123".
    EXPECT_EQ(readAll("abcd  efg = 123   4567\n", 5), Results{"[abcd]=[123]"});
    const std::string longValue(600, 'v');
    EXPECT_EQ(readAll("k=" + longValue + "\n"), Results{"[k]=[" + std::string(499, 'v') + "]"});
}

TEST_F(KeyValueLineTest, SurvivesBinaryGarbageAndHugeLines) {
    std::string garbage;
    // The fixed start value gives the same bytes in each run, so a failure can be repeated.
    unsigned state = 12345;
    for (int i = 0; i < 200000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>((state >> 16) & 0xFF);
    }
    // A Ctrl-Z would end the file there and leave the rest of the garbage unread.
    garbage.erase(std::remove(garbage.begin(), garbage.end(), '\x1A'), garbage.end());
    const Results results = readAll(garbage);
    EXPECT_FALSE(results.empty());
    for (const std::string& r : results) {
        // Key and value have at most 499 characters each, and "[", "]=[" and "]" add five.
        EXPECT_LE(r.size(), 499u * 2 + 5);
    }
    // 333 pieces of 899 make 299367 characters, and the last piece holds the remaining 633. Each
    // has no separator and counts as one result.
    EXPECT_EQ(readAll(std::string(300000, 'q')).size(), 334u);  // 300000 / 899, rounded up
}

}  // namespace
