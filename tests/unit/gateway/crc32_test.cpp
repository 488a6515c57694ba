#include "gateway/crc32.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The CRC computed bit by bit, the way the polynomial defines it.
uint32_t crcBitByBit(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

// Every length up to a few whole steps of four bytes, and every byte value.
TEST(Crc32, MatchesTheBitwiseDefinition) {
    std::string bytes;
    for (unsigned i = 0; i < 300; ++i) {
        SCOPED_TRACE(bytes.size());
        EXPECT_EQ(crc32(bytes), crcBitByBit(bytes));
        bytes += static_cast<char>(i * 37 + 11);
    }
}

TEST(Crc32, StandardCheckValue) {
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32(""), 0u);
}

TEST(Crc32, ContinuesOverPieces) {
    const std::string whole = "<1234.bench@meinebox.zer>Z-NETZ.TEST";
    for (size_t cut = 0; cut <= whole.size(); ++cut) {
        SCOPED_TRACE(cut);
        const std::string_view text = whole;
        EXPECT_EQ(crc32(text.substr(cut), crc32(text.substr(0, cut))), crc32(whole));
    }
}

}  // namespace
