// Character sets into code page 437: a set of one byte per character through a table built from
// iconv's answers, UTF-8 decoded here and each character looked up in iconv once, so that a
// malformed byte and a character without a code page 437 byte are told apart and each becomes
// "?".
#include "reverse/charset.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "reverse/fido_text.h"

namespace {

struct CharsetName {
    std::string_view identifier;  // as the CHRS kludge names it
    Charset charset;
};

constexpr CharsetName CharsetNames[] = {
    {"ASCII", Charset::Cp437},    {"CP437", Charset::Cp437},   {"LATIN-1", Charset::Latin1},
    {"LATIN-9", Charset::Latin9}, {"CP1252", Charset::Cp1252}, {"CP850", Charset::Cp850},
    {"UTF-8", Charset::Utf8},
};

// The iconv name of each converted set, in the order of Charset.
constexpr const char* IconvNames[] = {"CP437",  "ISO-8859-1", "ISO-8859-15",
                                      "CP1252", "CP850",      "UTF-8"};
constexpr const char* Ucs4 = "UCS-4LE";

constexpr uint32_t NoBreakSpace = 0xA0;

std::string_view firstWord(std::string_view value) {
    return value.substr(0, value.find(' '));
}

Charset charsetOfIdentifier(std::string_view identifier, std::optional<std::string_view> codepage) {
    if (platform::equalIgnoringCase(identifier, "IBMPC")) {
        const std::string_view page = codepage ? firstWord(*codepage) : std::string_view("437");
        if (page == "437") {
            return Charset::Cp437;
        }
        return page == "850" ? Charset::Cp850 : Charset::Other;
    }
    for (const CharsetName& name : CharsetNames) {
        if (platform::equalIgnoringCase(identifier, name.identifier)) {
            return name.charset;
        }
    }
    return Charset::Other;
}

const iconv_t NoDescriptor = reinterpret_cast<iconv_t>(-1);

// The marker of a byte that starts no valid character.
constexpr uint32_t Malformed = 0xFFFFFFFF;

// The code point of one byte of a set of one byte per character, or Malformed.
uint32_t decodeByte(iconv_t from, unsigned char byte) {
    uint32_t point = Malformed;
    char in = static_cast<char>(byte);
    char* inPtr = &in;
    size_t inLeft = 1;
    char* out = reinterpret_cast<char*>(&point);
    size_t outLeft = sizeof point;
    if (from == NoDescriptor) {
        return Malformed;
    }
    iconv(from, nullptr, nullptr, nullptr, nullptr);
    if (iconv(from, &inPtr, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) || outLeft != 0) {
        return Malformed;
    }
    return point;
}

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the UTF-8 character at the start of the text and its code point; 0 when it is
// malformed (also when it is cut off at the end): an overlong form, a surrogate, a code point
// beyond 10FFFF hex or a stray continuation byte.
size_t decodeUtf8(const unsigned char* p, size_t size, uint32_t& point) {
    const unsigned char lead = p[0];
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (size < length || p[1] < low || p[1] > high) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if (!isContinuation(p[i])) {
            return 0;
        }
        point = point << 6 | (p[i] & 0x3Fu);
    }
    return length;
}

constexpr std::array<uint8_t, 256> makeUtf8Lengths() {
    std::array<uint8_t, 256> lengths{};
    for (size_t byte = 0; byte < 256; ++byte) {
        lengths[byte] = byte < 0x80                    ? 1
                        : byte >= 0xC2 && byte <= 0xDF ? 2
                        : byte >= 0xE0 && byte <= 0xEF ? 3
                        : byte >= 0xF0 && byte <= 0xF4 ? 4
                                                       : 0;
    }
    return lengths;
}
// The length of a UTF-8 character by its first byte; 0 for a byte that starts none.
constexpr std::array<uint8_t, 256> Utf8Lengths = makeUtf8Lengths();

// Per character length 0 to 4: the bits the first byte gives, where the bits of the four bytes
// read end up, the continuation bytes' top bits and what they must be, and the smallest code
// point of the length (smaller ones are overlong).
constexpr uint32_t LeadBits[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
constexpr uint32_t PointShift[5] = {18, 18, 12, 6, 0};
constexpr uint32_t ContinuationMask[5] = {0, 0, 0x0000C000, 0x00C0C000, 0xC0C0C000};
constexpr uint32_t ContinuationBits[5] = {0, 0, 0x00008000, 0x00808000, 0x80808000};
constexpr uint32_t SmallestPoint[5] = {0, 0, 0x80, 0x800, 0x10000};

// Decodes the character at `p`, of which four bytes may be read: answers its length, or 1 for a
// malformed byte, and sets `slot` to its code point (10000 hex, the BMP's end, for one beyond the
// BMP or malformed).
inline size_t decodeUtf8Slot(const unsigned char* p, uint32_t& slot) {
    constexpr uint32_t Bmp = 0x10000;
    uint32_t word;
    std::memcpy(&word, p, sizeof word);
    const uint32_t length = Utf8Lengths[p[0]];
    const uint32_t point = ((p[0] & LeadBits[length]) << 18 | (p[1] & 0x3Fu) << 12 |
                            (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu)) >>
                           PointShift[length];
    const bool valid =
        length != 0 && (word & ContinuationMask[length]) == ContinuationBits[length] &&
        point >= SmallestPoint[length] && point <= 0x10FFFF && point - 0xD800 >= 0x800;
    slot = valid && point < Bmp ? point : Bmp;
    return valid ? length : 1;
}

}  // namespace

CharsetConverter::CharsetConverter() = default;

CharsetConverter::~CharsetConverter() {
    if (toCp437Opened_ && static_cast<iconv_t>(toCp437_) != NoDescriptor) {
        iconv_close(static_cast<iconv_t>(toCp437_));
    }
}

// The code page 437 byte that iconv gives a code point, "?" when it has none.
char CharsetConverter::askIconv(uint32_t point) {
    if (!toCp437Opened_) {
        toCp437Opened_ = true;
        toCp437_ = iconv_open("CP437", Ucs4);
    }
    const auto to = static_cast<iconv_t>(toCp437_);
    char* in = reinterpret_cast<char*>(&point);
    size_t inLeft = sizeof point;
    char byte = '?';
    char* out = &byte;
    size_t outLeft = 1;
    if (to == NoDescriptor) {
        return '?';
    }
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    if (iconv(to, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        return '?';
    }
    return byte;
}

// The code page 437 byte of one code point. Code page 437 has characters of the BMP only;
// iconv's answers for them are kept, so each is asked for once.
char CharsetConverter::encodeOne(uint32_t point) {
    return answerOf(point < Bmp ? point : Bmp);
}

// The kept answer of a slot of answers_ (a code point of the BMP, or Bmp for "none"), asking
// iconv the first time.
char CharsetConverter::answerOf(uint32_t slot) {
    if (answers_.empty()) {
        answers_.assign(Bmp + 1, -1);
        for (uint32_t ascii = 0; ascii < 0x80; ++ascii) {
            answers_[ascii] = static_cast<int16_t>(ascii);
        }
        answers_[NoBreakSpace] = ' ';
        answers_[Bmp] = '?';
    }
    if (answers_[slot] < 0) {
        answers_[slot] = static_cast<unsigned char>(askIconv(slot));
    }
    return static_cast<char>(answers_[slot]);
}

// For a set of one byte per character: the code page 437 byte of every byte, built once from
// iconv's answers.
const std::array<char, 256>& CharsetConverter::byteTable(Charset charset) {
    const auto index = static_cast<size_t>(charset);
    if (!tablesBuilt_[index]) {
        tablesBuilt_[index] = true;
        const iconv_t from = iconv_open(Ucs4, IconvNames[index]);
        for (size_t byte = 0; byte < 256; ++byte) {
            const uint32_t point = decodeByte(from, static_cast<unsigned char>(byte));
            tables_[index][byte] = point == Malformed ? '?' : encodeOne(point);
        }
        if (from != NoDescriptor) {
            iconv_close(from);
        }
    }
    return tables_[index];
}

// UTF-8 character by character: a malformed character gives one "?" for each of its bytes,
// every other one its code page 437 byte. Each byte is looked at once, so the time is linear in
// the text's length. Most texts are ASCII but for a few characters: ASCII is copied eight bytes
// at a time; the other characters are decoded, while four bytes are left without a branch that
// depends on the bytes (a text of mixed lengths would mispredict most of them).
char* CharsetConverter::convertUtf8(std::string_view text, char* out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* const end = p + text.size();
    answerOf(Bmp);  // the table exists
    constexpr uint64_t HighBits = 0x8080808080808080u;
    while (p < end) {
        uint64_t word;
        while (end - p >= 8 && (std::memcpy(&word, p, 8), (word & HighBits) == 0)) {
            std::memcpy(out, p, 8);
            p += 8;
            out += 8;
        }
        while (p < end && *p < 0x80) {
            *out++ = static_cast<char>(*p++);
        }
        while (end - p >= 4 && *p >= 0x80) {
            uint32_t slot = 0;
            const size_t step = decodeUtf8Slot(p, slot);
            const int16_t answer = answers_[slot];
            *out++ = answer >= 0 ? static_cast<char>(answer) : answerOf(slot);
            p += step;
        }
        if (end - p < 4) {
            while (p < end && *p >= 0x80) {
                uint32_t point = 0;
                const size_t length = decodeUtf8(p, static_cast<size_t>(end - p), point);
                *out++ = length == 0 ? '?' : encodeOne(point);
                p += std::max<size_t>(length, 1);
            }
        }
    }
    return out;
}

char* CharsetConverter::convertInto(std::string_view text, Charset charset, char* out) {
    if (charset == Charset::Utf8) {
        return convertUtf8(text, out);
    }
    if (charset == Charset::Cp437 || charset == Charset::Other) {
        if (!text.empty()) {
            std::memcpy(out, text.data(), text.size());
        }
        return out + text.size();
    }
    const std::array<char, 256>& table = byteTable(charset);
    for (char c : text) {
        *out++ = table[static_cast<unsigned char>(c)];
    }
    return out;
}

void CharsetConverter::convert(std::string_view text, Charset charset, std::string& out) {
    const size_t start = out.size();
    out.resize(start + text.size());
    char* const end = convertInto(text, charset, out.data() + start);
    out.resize(static_cast<size_t>(end - out.data()));
}

void CharsetConverter::convert(std::string& text, Charset charset) {
    if (charset == Charset::Cp437 || charset == Charset::Other) {
        return;
    }
    std::string converted;
    converted.reserve(text.size());
    convert(text, charset, converted);
    text = std::move(converted);
}

const std::array<char, 256>* CharsetConverter::singleByteTable(Charset charset) {
    if (charset == Charset::Cp437 || charset == Charset::Other || charset == Charset::Utf8) {
        return nullptr;
    }
    return &byteTable(charset);
}

namespace {

CharsetChoice chooseCharsetOf(const std::vector<std::string_view>& kludges,
                              const std::vector<KludgeKind>& kinds) {
    std::optional<std::string_view> identifier;
    std::optional<std::string_view> codepage;
    for (size_t i = 0; i < kludges.size(); ++i) {
        const KludgeKind kind = kinds[i];
        if (!identifier && (kind == KludgeKind::Chrs || kind == KludgeKind::Charset)) {
            identifier = kludgeValue(kludges[i], kind == KludgeKind::Chrs ? "CHRS" : "CHARSET");
        }
        if (!codepage && kind == KludgeKind::Codepage) {
            codepage = kludgeValue(kludges[i], "CODEPAGE");
        }
    }
    CharsetChoice choice;
    if (identifier) {
        choice.charset = charsetOfIdentifier(firstWord(*identifier), codepage);
    }
    choice.kludgesConsumed = choice.charset != Charset::Other;
    return choice;
}

}  // namespace

CharsetChoice chooseCharset(const FidoText& text) {
    return chooseCharsetOf(text.kludges, text.kludgeKinds);
}

CharsetChoice chooseCharset(const std::vector<std::string_view>& kludges) {
    std::vector<KludgeKind> kinds;
    for (std::string_view kludge : kludges) {
        kinds.push_back(kludgeKind(kludge));
    }
    return chooseCharsetOf(kludges, kinds);
}
