// The body of a packed message: plain text copied without its control bytes, binary content
// uuencoded.
#include "converter/packet_body.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

// Which body bytes a plain-text copy keeps: CR, LF and everything from 20 hex up.
constexpr std::array<bool, 256> makeKeptBytes() {
    std::array<bool, 256> kept{};
    for (size_t i = 0; i < kept.size(); ++i) {
        kept[i] = i >= 0x20 || i == '\r' || i == '\n';
    }
    return kept;
}
constexpr std::array<bool, 256> KeptBytes = makeKeptBytes();

// Sixteen bytes as one vector: the compiler turns the operations below into SIMD instructions
// where the processor has them.
using ByteBlock = unsigned char __attribute__((vector_size(16)));

// True when no byte of the block is marked (a comparison marks a byte with all bits set).
bool noneMarked(ByteBlock marks) {
    uint64_t halves[2];
    std::memcpy(halves, &marks, sizeof halves);
    return (halves[0] | halves[1]) == 0;
}

// True when a plain-text copy keeps all bytes of `block`.
bool keepsAll(ByteBlock block) {
    return noneMarked((block < 0x20) & (block != '\r') & (block != '\n'));
}

// Copies the kept bytes of `in` to `out` (room for `size` bytes) one by one and answers how many
// there were: every byte is stored, but the next one only overwrites a dropped one.
size_t copyKeptBytesOneByOne(const char* in, size_t size, char* out) {
    size_t used = 0;
    for (size_t i = 0; i < size; ++i) {
        out[used] = in[i];
        used += KeptBytes[static_cast<unsigned char>(in[i])];
    }
    return used;
}

#if defined(__x86_64__)
// copyKeptBytes with 32-byte AVX2 vectors. Each block is stored whole; when it holds dropped
// bytes, every run of kept bytes after one is moved back over the gap. `out` has room for `size`
// bytes and `used` never passes `i`, so the whole-block store stays inside it.
__attribute__((target("avx2"))) size_t copyKeptBytesAvx2(const char* in, size_t size, char* out) {
    constexpr size_t Step = sizeof(__m256i);
    const __m256i lastControl = _mm256_set1_epi8(0x1F);
    const __m256i cr = _mm256_set1_epi8('\r');
    const __m256i lf = _mm256_set1_epi8('\n');
    size_t used = 0;
    size_t i = 0;
    for (; i + Step <= size; i += Step) {
        const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        const __m256i control = _mm256_cmpeq_epi8(_mm256_min_epu8(block, lastControl), block);
        const __m256i lineEnd =
            _mm256_or_si256(_mm256_cmpeq_epi8(block, cr), _mm256_cmpeq_epi8(block, lf));
        auto dropped =
            static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(lineEnd, control)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + used), block);
        if (dropped == 0) {
            used += Step;
            continue;
        }
        // The run before the first dropped byte is in place already.
        size_t next = static_cast<size_t>(std::countr_zero(dropped));
        used += next;
        while (next < Step) {
            const size_t runStart = next + 1;
            dropped &= dropped - 1;
            next = dropped == 0 ? Step : static_cast<size_t>(std::countr_zero(dropped));
            std::memmove(out + used, in + i + runStart, next - runStart);
            used += next - runStart;
        }
    }
    return used + copyKeptBytesOneByOne(in + i, size - i, out + used);
}

// The bytes of a 64-byte block that a plain-text copy keeps, one bit each.
__attribute__((target("avx512bw"))) __mmask64 keptBytesOf(__m512i block) {
    const __mmask64 control = _mm512_cmple_epu8_mask(block, _mm512_set1_epi8(0x1F));
    const __mmask64 lineEnd = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\r')) |
                              _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\n'));
    return ~control | lineEnd;
}

// copyKeptBytes with 64-byte AVX-512 vectors: the kept bytes of each block are packed together
// in one instruction. The last, partial block is read and written under a mask, so no byte
// outside `in` and the kept part of `out` is touched.
__attribute__((target("avx512bw,avx512vbmi2"))) size_t copyKeptBytesAvx512(const char* in,
                                                                           size_t size, char* out) {
    constexpr size_t Step = sizeof(__m512i);
    size_t used = 0;
    size_t i = 0;
    for (; i + Step <= size; i += Step) {
        const __m512i block = _mm512_loadu_si512(in + i);
        const __mmask64 kept = keptBytesOf(block);
        _mm512_storeu_si512(out + used, _mm512_maskz_compress_epi8(kept, block));
        used += static_cast<size_t>(std::popcount(kept));
    }
    if (i < size) {
        const __mmask64 present = (uint64_t{1} << (size - i)) - 1;
        const __m512i block = _mm512_maskz_loadu_epi8(present, in + i);
        const __mmask64 kept = keptBytesOf(block) & present;
        const auto count = static_cast<size_t>(std::popcount(kept));
        _mm512_mask_storeu_epi8(out + used, (uint64_t{1} << count) - 1,
                                _mm512_maskz_compress_epi8(kept, block));
        used += count;
    }
    return used;
}
#endif

// copyKeptBytes testing whole blocks at once, since dropped control bytes are rare in real text.
size_t copyKeptBytesPortable(const char* in, size_t size, char* out) {
    size_t used = 0;
    size_t i = 0;
    for (; i + sizeof(ByteBlock) <= size; i += sizeof(ByteBlock)) {
        ByteBlock block;
        std::memcpy(&block, in + i, sizeof block);
        if (keepsAll(block)) {
            std::memcpy(out + used, &block, sizeof block);
            used += sizeof block;
        } else {
            used += copyKeptBytesOneByOne(in + i, sizeof block, out + used);
        }
    }
    return used + copyKeptBytesOneByOne(in + i, size - i, out + used);
}

// The ways this processor runs, widest first.
struct KeptBytesCopies {
    KeptBytesCopy ways[3];
    size_t count = 0;

    KeptBytesCopies() {
#if defined(__x86_64__)
        if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2")) {
            ways[count++] = copyKeptBytesAvx512;
        }
        if (__builtin_cpu_supports("avx2")) {
            ways[count++] = copyKeptBytesAvx2;
        }
#endif
        ways[count++] = copyKeptBytesPortable;
    }
};

const KeptBytesCopies& runnableCopies() {
    static const KeptBytesCopies copies;
    return copies;
}

}  // namespace

size_t copyKeptBytes(const char* in, size_t size, char* out) {
    static const KeptBytesCopy widest = runnableCopies().ways[0];
    return widest(in, size, out);
}

std::span<const KeptBytesCopy> keptBytesCopies() {
    const KeptBytesCopies& copies = runnableCopies();
    return {copies.ways, copies.count};
}

namespace {

constexpr char uuChar(unsigned value) {
    return static_cast<char>((value & 0x3F) + 32);
}

constexpr size_t UuLineBytes = 45;
constexpr size_t UuLineChars = 1 + UuLineBytes / 3 * 4 + 2;

// The two characters of every 12-bit value; three bytes are two such halves.
constexpr std::array<std::array<char, 2>, 4096> makeUuPairs() {
    std::array<std::array<char, 2>, 4096> pairs{};
    for (unsigned value = 0; value < pairs.size(); ++value) {
        pairs[value] = {uuChar(value >> 6), uuChar(value)};
    }
    return pairs;
}
constexpr std::array<std::array<char, 2>, 4096> UuPairs = makeUuPairs();

// Encodes three bytes as four characters at `out`, each carrying six bits, highest first.
void encodeUuGroup(unsigned b0, unsigned b1, unsigned b2, char* out) {
    const unsigned bits = (b0 << 16) | (b1 << 8) | b2;
    std::memcpy(out, UuPairs[bits >> 12].data(), 2);
    std::memcpy(out + 2, UuPairs[bits & 0xFFF].data(), 2);
}

// Encodes six bytes as eight characters in one go. It reads eight bytes: two more must follow.
void encodeUuGroupPair(const unsigned char* bytes, char* out) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little) {
        word = __builtin_bswap64(word);
    }
    std::memcpy(out, UuPairs[(word >> 52) & 0xFFF].data(), 2);
    std::memcpy(out + 2, UuPairs[(word >> 40) & 0xFFF].data(), 2);
    std::memcpy(out + 4, UuPairs[(word >> 28) & 0xFFF].data(), 2);
    std::memcpy(out + 6, UuPairs[(word >> 16) & 0xFFF].data(), 2);
}

// Writes the uuencoded line of `size` bytes (at most UuLineBytes) to `out`, the length character
// to the line end, and answers its length. Bytes missing from the last group count as 0.
size_t encodeUuLine(const char* line, size_t size, char* out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    size_t used = 0;
    out[used++] = uuChar(static_cast<unsigned>(size));
    size_t i = 0;
    for (; i + 8 <= size; i += 6, used += 8) {
        encodeUuGroupPair(bytes + i, out + used);
    }
    for (; i + 3 <= size; i += 3, used += 4) {
        encodeUuGroup(bytes[i], bytes[i + 1], bytes[i + 2], out + used);
    }
    if (i < size) {
        encodeUuGroup(bytes[i], i + 1 < size ? bytes[i + 1] : 0, 0, out + used);
        used += 4;
    }
    out[used++] = '\r';
    out[used++] = '\n';
    return used;
}

}  // namespace

void copyTextBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count) {
    while (count > 0) {
        const std::string_view available = input.buffered();
        if (available.empty()) {
            return;
        }
        const size_t chunk =
            std::min<size_t>({available.size(), count, platform::OutputFile::BufferSize});
        packet.commit(copyKeptBytes(available.data(), chunk, packet.reserve(chunk)));
        input.skip(chunk);
        count -= static_cast<uint32_t>(chunk);
    }
}

void uuencodeBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count) {
    // Small enough for the packet buffer to fill up well before it is written out.
    constexpr size_t MaxLinesAtOnce = 64;
    for (;;) {
        // Whole lines straight from the input buffer, as many as are there...
        const std::string_view available = input.buffered();
        const size_t lines =
            std::min({available.size() / UuLineBytes, count / UuLineBytes, MaxLinesAtOnce});
        if (lines > 0) {
            char* out = packet.reserve(lines * UuLineChars);
            for (size_t i = 0; i < lines; ++i) {
                out += encodeUuLine(available.data() + i * UuLineBytes, UuLineBytes, out);
            }
            packet.commit(lines * UuLineChars);
            input.skip(lines * UuLineBytes);
            count -= static_cast<uint32_t>(lines * UuLineBytes);
            continue;
        }
        // ...then one line at a time: the last one, one across the buffer's end, the empty one.
        char line[UuLineBytes];
        const size_t got = input.read(line, std::min<size_t>(UuLineBytes, count));
        packet.commit(encodeUuLine(line, got, packet.reserve(UuLineChars)));
        count -= static_cast<uint32_t>(got);
        if (got == 0) {
            return;
        }
    }
}

void filterTextBody(platform::InputFile& input, uint32_t count, std::string& text) {
    while (count > 0) {
        const std::string_view available = input.buffered();
        if (available.empty()) {
            return;
        }
        const size_t chunk = std::min<size_t>(available.size(), count);
        const size_t used = text.size();
        text.resize(used + chunk);
        text.resize(used + copyKeptBytes(available.data(), chunk, text.data() + used));
        input.skip(chunk);
        count -= static_cast<uint32_t>(chunk);
    }
}
