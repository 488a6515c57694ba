// Scanning message texts for line ends and control bytes, 16 bytes at a time (8 where the
// processor has no SSE2). Most lines of a body hold no byte below 20 hex but their line end, so
// most of the text is passed a block at a time.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the scan reads words little-endian");

// Where the line that begins at `pos` ends: the position of its CR or LF (the text's size when
// it has none), and whether a control byte that a body drops (below 20 hex but tab) stands
// inside it.
struct LineEnd {
    size_t end;
    bool hasDroppedBytes;
};

// The positions of the bytes below 20 hex among the 8 bytes at `p`, one bit per byte from the
// lowest. Only the lowest bit set is sure to be right: taking 20 hex from each byte sets the top
// bit of the bytes below 20 hex (~word leaves out those from 80 hex up), and a borrow spreads
// upwards only.
inline uint32_t controlBytesIn8(const char* p) {
    constexpr uint64_t Ones = 0x0101010101010101u;
    constexpr uint64_t Highs = 0x8080808080808080u;
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const uint64_t tops = ((word - 0x20 * Ones) & ~word & Highs) >> 7;
    return static_cast<uint32_t>((tops * 0x0102040810204080u) >> 56);
}

// The same for the bytes below 20 hex and from 80 hex up: the bytes that a conversion from
// another character set has to look at.
inline uint32_t specialBytesIn8(const char* p) {
    constexpr uint64_t Ones = 0x0101010101010101u;
    constexpr uint64_t Highs = 0x8080808080808080u;
    uint64_t word;
    std::memcpy(&word, p, sizeof word);
    const uint64_t tops = (((word - 0x20 * Ones) | word) & Highs) >> 7;
    return static_cast<uint32_t>((tops * 0x0102040810204080u) >> 56);
}

#if defined(__SSE2__)
// The same as specialBytesIn8 for the 16 bytes at `p`, every bit right: as signed numbers the
// bytes from 80 hex up are below 20 hex too.
inline uint32_t specialBytesIn16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    return static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20))));
}

// The same as controlBytesIn8 for the 16 bytes at `p`, every bit right.
inline uint32_t controlBytesIn16(const char* p) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i below20 = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1F)), bytes);
    return static_cast<uint32_t>(_mm_movemask_epi8(below20));
}
constexpr size_t ScanWidth = 16;
inline uint32_t controlBytesAt(const char* p) {
    return controlBytesIn16(p);
}
inline uint32_t specialBytesAt(const char* p) {
    return specialBytesIn16(p);
}
#else
constexpr size_t ScanWidth = 8;
inline uint32_t controlBytesAt(const char* p) {
    return controlBytesIn8(p);
}
inline uint32_t specialBytesAt(const char* p) {
    return specialBytesIn8(p);
}
#endif

// The control bytes among the 64 bytes at `p`, one bit per byte from the lowest; only the lowest
// bit set is sure to be right. A line ends within the first 64 bytes as a rule, so the search
// for its end takes one turn of a loop whose ending the processor can foresee.
constexpr size_t LineBlock = 64;
inline uint64_t controlBytesIn64(const char* p) {
    uint64_t bits = 0;
    for (size_t i = 0; i < LineBlock; i += ScanWidth) {
        bits |= static_cast<uint64_t>(controlBytesAt(p + i)) << i;
    }
    return bits;
}

// What a block step of copyLineWith finds among the bytes it copied: the bytes where the copy
// must stop (control bytes, of which only the lowest is sure to be right) and, where the step
// knows them, the line ends among them.
struct BlockStops {
    uint64_t stops;
    uint64_t lineEnds;
};

// The portable block steps of copyLineWith. copy() copies the 64 bytes at `in` to `out` and
// answers the control bytes among them as controlBytesIn64 does; copyPart() does the same for the
// `count` (below 64) bytes that are left at the text's end, which it must not read beyond. They
// stop at a tab too and do not know the line ends: copyLineWith looks at the byte.
struct PortableLineBlock {
    static constexpr bool KnowsLineEnds = false;
    static BlockStops copy(const char* in, char* out) {
        std::memcpy(out, in, LineBlock);
        return {controlBytesIn64(in), 0};
    }
    static BlockStops copyPart(const char* in, size_t count, char* out) {
        std::memcpy(out, in, count);
        for (size_t i = 0; i < count; ++i) {
            if (static_cast<unsigned char>(in[i]) < 0x20) {
                return {uint64_t{1} << i, 0};
            }
        }
        return {0, 0};
    }
};

// Copies the line that begins at `pos` to `out` the way a ZConnect body keeps it: without the
// control bytes but tab, and without its line end. `out` must have room for the line and 64
// bytes more. Answers where the line ends and moves `out` behind what it wrote. `Block` copies
// and scans 64 bytes at a time (PortableLineBlock, or a wider way of the processor, which may
// pass over tabs and tell the line ends itself); the text's last bytes go as one shorter block,
// not byte by byte.
template <typename Block>
inline LineEnd copyLineWith(std::string_view text, size_t pos, char*& out) {
    const char* data = text.data();
    const size_t size = text.size();
    bool dropped = false;
    while (pos < size) {
        // The block is written whole; only the bytes up to the first stop count.
        const bool whole = size - pos >= LineBlock;
        const BlockStops found =
            whole ? Block::copy(data + pos, out) : Block::copyPart(data + pos, size - pos, out);
        if (found.stops == 0) {
            if (!whole) {
                out += size - pos;
                return {size, dropped};
            }
            pos += LineBlock;
            out += LineBlock;
            continue;
        }
        const auto run = static_cast<size_t>(__builtin_ctzll(found.stops));
        pos += run;
        out += run;
        if constexpr (Block::KnowsLineEnds) {
            if ((found.lineEnds >> run & 1) != 0) {
                return {pos, dropped};
            }
            dropped = true;
        } else {
            const char c = data[pos];
            if (c == '\r' || c == '\n') {
                return {pos, dropped};
            }
            dropped = dropped || c != '\t';
            out += c == '\t' ? 1 : 0;
        }
        ++pos;
    }
    return {size, dropped};
}

inline LineEnd copyLine(std::string_view text, size_t pos, char*& out) {
    return copyLineWith<PortableLineBlock>(text, pos, out);
}
