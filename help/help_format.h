// Layout of the binary help file: offsets, record kinds, limits and little-endian access.
// All numbers in the file are little-endian; a word is 16 bits, a long 32 bits. Internal to the
// help reader and the help compiler.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// File header: magic "FBHF", the file length minus 8, the signed offset of the index record.
inline constexpr std::string_view HelpMagic = "FBHF";
inline constexpr size_t HelpMagicOffset = 0;
inline constexpr size_t HelpFileLengthOffset = 4;
inline constexpr size_t HelpIndexPositionOffset = 8;
inline constexpr size_t HelpHeaderSize = 12;  // the first record starts here

// Every record starts with a word naming its kind.
inline constexpr uint16_t TopicRecordType = 10000;
inline constexpr uint16_t IndexRecordType = 10001;

// Index record: kind, `used`, `size`, then `size` context words and `size` position longs.
inline constexpr size_t IndexCountsSize = 6;
inline constexpr uint16_t MaxIndexSize = 16383;

// Topic record: kind, paragraph count, paragraphs (length word, wrap byte, stored text),
// link count, links (target word, offset word, length byte).
inline constexpr uint16_t MaxParagraphs = 32767;
inline constexpr size_t ParagraphHeaderSize = 3;
inline constexpr uint16_t MaxStoredLength = 32767;
inline constexpr uint16_t MaxLinks = 13107;
inline constexpr size_t LinkSize = 5;

// Stored text kinds, told apart by the first byte of the stored text. A packed text with its
// own code table: kind byte, unpacked length word, 14 table characters, then the codes. A
// packed text that reuses the table of the topic's last kind-2 paragraph: kind byte, unpacked
// length word, then the codes. Any other first byte: the text as it stands.
inline constexpr unsigned char OwnTableKind = 2;
inline constexpr unsigned char PreviousTableKind = 3;
inline constexpr size_t CodeTableSize = 14;
inline constexpr size_t OwnTableHeaderSize = 3 + CodeTableSize;
inline constexpr size_t PreviousTableHeaderSize = 3;
inline constexpr size_t MaxUnpackedLength = 65535;

inline uint16_t get16le(const unsigned char* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

inline uint32_t get32le(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

inline uint16_t get16le(std::string_view bytes, size_t at) {
    return get16le(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

inline uint32_t get32le(std::string_view bytes, size_t at) {
    return get32le(reinterpret_cast<const unsigned char*>(bytes.data()) + at);
}

inline void put16le(std::string& out, uint16_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

inline void put32le(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

inline void put32leAt(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// The most text one topic may hold after unpacking. The format itself would allow 32767
// paragraphs of 65535 characters each; a topic beyond this budget counts as unreadable, so a
// damaged or hostile file cannot make the reader claim gigabytes.
inline constexpr size_t MaxTopicTextLength = 1024 * 1024;
