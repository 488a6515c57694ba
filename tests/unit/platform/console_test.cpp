/*
 * Checks how CP437 text is prepared for a terminal in two modes: Utf8 turns bytes into the
 * characters of their glyphs, Bytes passes high bytes through. In both, control bytes other than
 * tab and line ends are replaced.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

namespace {

using platform::ConsoleEncoding;
using platform::encodeForConsole;

TEST(ConsoleEncoding, Cp437BecomesUtf8) {
    // The umlaut text is split into two literals because a hex escape would otherwise swallow the
    // "e" after \xE1.
    struct Case {
        std::string cp437;
        std::string utf8;
    } cases[] = {
        {"plain ASCII", "plain ASCII"},
        {"\xC4\xC4", "\u2500\u2500"},            // box drawing
        {"\xB1\xDB\xFE", "\u2592\u2588\u25A0"},  // shades, block, square
        {"Gr\x94\xE1"
         "e \x8E\x99\x9A",
         "Gr\u00F6\u00DFe \u00C4\u00D6\u00DC"},
        {"line\r\nnext\ttab", "line\r\nnext\ttab"},  // these controls keep their meaning
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cp437);
        EXPECT_EQ(encodeForConsole(c.cp437, ConsoleEncoding::Utf8), c.utf8);
    }
}

TEST(ConsoleEncoding, ControlBytesNeverReachTheTerminalRaw) {
    const std::string hostile = "a\x1b[2Jb\x07\x08\x7F\x01";
    EXPECT_EQ(encodeForConsole(hostile, ConsoleEncoding::Utf8),
              "a\u2190[2Jb\u2022\u25D8\u2302\u263A");
    EXPECT_EQ(encodeForConsole(hostile, ConsoleEncoding::Bytes), "a?[2Jb????");
    // The explicit length keeps the NUL inside the string.
    EXPECT_EQ(encodeForConsole(std::string("x\0y", 3), ConsoleEncoding::Bytes), "x?y");
}

TEST(ConsoleEncoding, BytesModeKeepsHighBytes) {
    EXPECT_EQ(encodeForConsole("\xC4\x94", ConsoleEncoding::Bytes), "\xC4\x94");
}

}  // namespace
