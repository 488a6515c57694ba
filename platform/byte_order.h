// Little-endian numbers in byte arrays and byte strings, as the file formats store them: the
// packet layout and the help file. Words are 16 bits, longs 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline uint16_t get16le(const uint8_t* bytes, size_t at = 0) {
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline uint32_t get32le(const uint8_t* bytes, size_t at = 0) {
    return static_cast<uint32_t>(bytes[at]) | (static_cast<uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<uint32_t>(bytes[at + 2]) << 16) |
           (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

// The same at byte `at` of a text, which must hold the bytes read.
inline uint16_t get16le(std::string_view bytes, size_t at) {
    return get16le(reinterpret_cast<const uint8_t*>(bytes.data()), at);
}

inline uint32_t get32le(std::string_view bytes, size_t at) {
    return get32le(reinterpret_cast<const uint8_t*>(bytes.data()), at);
}

inline void put16le(uint8_t* bytes, size_t at, uint16_t value) {
    bytes[at] = static_cast<uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void put32le(uint8_t* bytes, size_t at, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

// Overwrites the four bytes at `at` of a text, which must hold them.
inline void put32le(std::string& bytes, size_t at, uint32_t value) {
    put32le(reinterpret_cast<uint8_t*>(bytes.data()), at, value);
}

// Appends the number's bytes to a text.
inline void append16le(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void append32le(std::string& out, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace platform
