// Layout of the binary help file: offsets, record kinds and limits. All numbers in the file are
// little-endian (platform/byte_order.h); a word is 16 bits, a long 32 bits. Internal to the help
// reader and the help compiler.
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

// The most text one topic may hold after unpacking. The format itself would allow 32767
// paragraphs of 65535 characters each; a topic beyond this budget counts as unreadable, so a
// damaged or hostile file cannot make the reader claim gigabytes.
inline constexpr size_t MaxTopicTextLength = 1024 * 1024;
