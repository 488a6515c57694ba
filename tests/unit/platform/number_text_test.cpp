/*
 * Holds the number formatting routines against snprintf and std::to_string, for values at the
 * edges of digit counts and integer sizes.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <string>

namespace {

// The same text as printf, for the edges of every width and digit count.
TEST(NumberText, MatchesPrintf) {
    const uint64_t values[] = {0,     1,           9,           10,         99,        100,
                               65535, 0xFFFFFFFFu, 0x1a2b3c4du, 1234567890, UINT64_MAX};
    for (uint64_t value : values) {
        // UINT64_MAX has 20 decimal digits, so widths up to 22 pad even the longest value, while
        // widths below the digit count must not cut anything off.
        for (unsigned width = 0; width <= 22; ++width) {
            SCOPED_TRACE(std::to_string(value) + " width " + std::to_string(width));
            char expected[64];
            // The x in front shows that digits are appended: 9 at width 3 gives x009.
            std::string text = "x";
            std::snprintf(expected, sizeof expected, "x%0*" PRIu64, static_cast<int>(width), value);
            platform::appendDecimal(text, value, width);
            EXPECT_EQ(text, expected);
            std::string hexText = "x";
            std::snprintf(expected, sizeof expected, "x%0*" PRIx64, static_cast<int>(width), value);
            platform::appendHex(hexText, value, width);
            EXPECT_EQ(hexText, expected);
        }
        platform::DigitBuffer buffer;
        EXPECT_EQ(platform::decimalDigits(value, buffer), std::to_string(value));
    }
}

}  // namespace
