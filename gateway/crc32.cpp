// The standard CRC-32, four bytes at a time.
#include "gateway/crc32.h"

#include <array>

namespace {

using CrcTable = std::array<uint32_t, 256>;

// Table 0 is the byte-at-a-time table; table k gives the effect of a byte followed by k zero
// bytes, so that four bytes are taken in one step.
constexpr std::array<CrcTable, 4> makeCrcTables() {
    std::array<CrcTable, 4> tables{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][n] = c;
    }
    for (size_t k = 1; k < tables.size(); ++k) {
        for (uint32_t n = 0; n < 256; ++n) {
            tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
        }
    }
    return tables;
}

constexpr std::array<CrcTable, 4> CrcTables = makeCrcTables();

}  // namespace

uint32_t crc32(std::string_view bytes, uint32_t previous) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t count = bytes.size();
    uint32_t crc = previous ^ 0xFFFFFFFFu;
    for (; count >= 4; p += 4, count -= 4) {
        crc ^= static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
               static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        crc = CrcTables[3][crc & 0xFF] ^ CrcTables[2][(crc >> 8) & 0xFF] ^
              CrcTables[1][(crc >> 16) & 0xFF] ^ CrcTables[0][crc >> 24];
    }
    for (; count > 0; ++p, --count) {
        crc = CrcTables[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}
