#include "reverse/byte_scan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lowest control byte of 8 bytes as a byte loop finds it.
int lowestControlByte(const char* p, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(p[i]) < 0x20) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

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

TEST(ByteScanTest, LineEndsAndControlBytes) {
    struct Case {
        std::string text;
        size_t from;
        size_t end;
        bool control;
    } cases[] = {
        {"", 0, 0, false},
        {"abc", 0, 3, false},
        {"abc\rdef", 0, 3, false},
        {"abc\ndef", 0, 3, false},
        {"a\tb\x01"
         "c\r",
         0, 5, true},
        {std::string(40, 'y') + "\x1A" + std::string(40, 'y') + "\r", 0, 81, true},
        {std::string(40, '\xE4') + "\n", 0, 40, false},
        {"ab\rcd\x7F\x80\r", 3, 7, false},
        {std::string(33, 'z'), 5, 33, false},
        {std::string(31, 'z') + "\x02", 0, 32, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LineEnd found = findLineEnd(c.text, c.from);
        EXPECT_EQ(found.end, c.end);
        EXPECT_EQ(found.hasControlBytes, c.control);
    }
}

}  // namespace
