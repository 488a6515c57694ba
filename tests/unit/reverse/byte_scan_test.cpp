/*
 * Checks a search for bytes below 20 hex that looks at 8 or 16 bytes at once, and a line copy that
 * leaves such bytes out. The search is held against a plain byte loop for every byte value at
 * every place. The copy is checked for where the line ends, whether bytes were dropped and what
 * text is left.
 */
#include "reverse/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lowest control byte of 8 bytes as a byte loop finds it.
int lowestControlByte(const char* p, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // Without the cast, bytes from 80 hex up would be negative where char is signed, and would
        // pass for control bytes.
        if (static_cast<unsigned char>(p[i]) < 0x20) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// __builtin_ctz is undefined for zero, so an empty mask gives -1 here, as the byte loop does. Only
// the lowest set bit is compared; bits above it are not checked.
int lowestBit(uint32_t bits) {
    return bits == 0 ? -1 : __builtin_ctz(bits);
}

TEST(ByteScanTest, EveryWayFindsTheFirstControlByte) {
    // Every byte value at every place, behind bytes that borrow and bytes from 80 hex up.
    const std::string backgrounds[] = {std::string(16, 'x'), std::string(16, '\x20'),
                                       std::string(16, '\xFF'), std::string(16, '\x80')};
    for (const std::string& background : backgrounds) {
        for (int value = 0; value < 256; ++value) {
            for (size_t place = 0; place < 16; ++place) {
                std::string bytes = background;
                bytes[place] = static_cast<char>(value);
                if (place > 0) {
                    // Subtracting 20 hex from 1F hex borrows from the next higher byte, which
                    // could make a harmless byte there look like a control byte.
                    bytes[place - 1] = '\x1F';  // a borrow into the byte
                }
                SCOPED_TRACE(testing::Message() << value << " at " << place);
                EXPECT_EQ(lowestBit(controlBytesIn8(bytes.data())),
                          lowestControlByte(bytes.data(), 8));
                EXPECT_EQ(lowestBit(controlBytesIn8(bytes.data() + 8)),
                          lowestControlByte(bytes.data() + 8, 8));
#if defined(__SSE2__)
                EXPECT_EQ(lowestBit(controlBytesIn16(bytes.data())),
                          lowestControlByte(bytes.data(), 16));
#endif
            }
        }
    }
}

// A line ends before the first CR or LF, or at the end of the text, and the end counts from the
// start of the text. In the case with a tab and a 01 byte, the CR is at 5, the 01 is dropped and
// reported, and the tab stays without being reported. Lengths such as 17, 31 and 33 put the end
// off any multiple of 8.
TEST(ByteScanTest, LinesAreCopiedWithoutControlBytesButTab) {
    struct Case {
        std::string text;
        size_t from;
        size_t end;
        bool control;
        std::string copied;
    } cases[] = {
        {"", 0, 0, false, ""},
        {"abc", 0, 3, false, "abc"},
        {"abc\rdef", 0, 3, false, "abc"},
        {"abc\ndef", 0, 3, false, "abc"},
        {"a\tb\x01"
         "c\r",
         0, 5, true, "a\tbc"},
        {std::string(40, 'y') + "\x1A\t" + std::string(40, 'y') + "\r", 0, 82, true,
         std::string(40, 'y') + "\t" + std::string(40, 'y')},
        {std::string(40, '\xE4') + "\n", 0, 40, false, std::string(40, '\xE4')},
        {"ab\rcd\x7F\x80\r", 3, 7, false, "cd\x7F\x80"},
        {std::string(33, 'z'), 5, 33, false, std::string(28, 'z')},
        {std::string(31, 'z') + "\x02", 0, 32, true, std::string(31, 'z')},
        {std::string(17, '\x0C') + "\tx", 0, 19, true, "\tx"},
        {std::string(70, '\x0C') + "\tx" + std::string(70, 'w') + "\r", 0, 142, true,
         "\tx" + std::string(70, 'w')},
        {std::string(130, 'v') + "\n", 0, 130, false, std::string(130, 'v')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string room(c.text.size() + LineBlock, '#');
        char* out = room.data();
        // copyLine moves out forward, so the distance from the start of room is the length of the
        // copy.
        const LineEnd found = copyLine(c.text, c.from, out);
        EXPECT_EQ(found.end, c.end);
        EXPECT_EQ(found.hasDroppedBytes, c.control);
        EXPECT_EQ(room.substr(0, static_cast<size_t>(out - room.data())), c.copied);
    }
}

}  // namespace
