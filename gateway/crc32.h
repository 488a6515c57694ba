// The standard CRC-32 (IEEE 802.3): reflected polynomial EDB88320, initial value and final xor
// all ones.
#pragma once

#include <cstdint>
#include <string_view>

// The CRC-32 of the bytes; with `previous`, the CRC of the bytes that gave it followed by these.
uint32_t crc32(std::string_view bytes, uint32_t previous = 0);
