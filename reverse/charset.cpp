// Character sets through iconv: the source set into UCS-4, then each character into code page
// 437, so that a malformed input byte and a character without a code page 437 byte are told
// apart and each becomes "?".
#include "reverse/charset.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>

#include "converter/shared/text.h"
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

// One iconv descriptor per direction, opened on first use and kept for the run.
iconv_t descriptor(const char* to, const char* from) {
    return iconv_open(to, from);
}

iconv_t toUcs4(Charset charset) {
    static std::array<iconv_t, std::size(IconvNames)> opened = [] {
        std::array<iconv_t, std::size(IconvNames)> none;
        none.fill(reinterpret_cast<iconv_t>(-1));
        return none;
    }();
    const auto index = static_cast<size_t>(charset);
    if (opened[index] == reinterpret_cast<iconv_t>(-1)) {
        opened[index] = descriptor(Ucs4, IconvNames[index]);
    }
    return opened[index];
}

iconv_t ucs4ToCp437() {
    static const iconv_t opened = descriptor("CP437", Ucs4);
    return opened;
}

// Decodes the text into code points; a byte that starts no valid character becomes the marker
// `Malformed`.
constexpr uint32_t Malformed = 0xFFFFFFFF;

void decode(std::string_view text, iconv_t from, std::vector<uint32_t>& points) {
    points.clear();
    points.resize(text.size());  // no character takes less than one byte
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(points.data());
    size_t outLeft = points.size() * sizeof(uint32_t);
    iconv(from, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (iconv(from, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1)) {
            break;
        }
        // EILSEQ or EINVAL (a sequence cut off at the end): that byte is malformed.
        const uint32_t marker = Malformed;
        std::memcpy(out, &marker, sizeof marker);
        out += sizeof marker;
        outLeft -= sizeof marker;
        ++in;
        --inLeft;
    }
    points.resize(points.size() - outLeft / sizeof(uint32_t));
}

// The code page 437 byte of one code point, "?" when it has none.
char encodeOne(uint32_t point) {
    if (point == NoBreakSpace) {
        return ' ';
    }
    if (point == Malformed) {
        return '?';
    }
    char* in = reinterpret_cast<char*>(&point);
    size_t inLeft = sizeof point;
    char byte = '?';
    char* out = &byte;
    size_t outLeft = 1;
    const iconv_t to = ucs4ToCp437();
    iconv(to, nullptr, nullptr, nullptr, nullptr);
    if (to == reinterpret_cast<iconv_t>(-1) ||
        iconv(to, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
        return '?';
    }
    return byte;
}

}  // namespace

bool isCharsetKludge(std::string_view kludge) {
    return kludgeValue(kludge, "CHRS") || kludgeValue(kludge, "CHARSET") ||
           kludgeValue(kludge, "CODEPAGE");
}

CharsetChoice chooseCharset(const std::vector<std::string_view>& kludges) {
    std::optional<std::string_view> identifier;
    std::optional<std::string_view> codepage;
    for (std::string_view kludge : kludges) {
        if (!identifier) {
            identifier = kludgeValue(kludge, "CHRS");
        }
        if (!identifier) {
            identifier = kludgeValue(kludge, "CHARSET");
        }
        if (!codepage) {
            codepage = kludgeValue(kludge, "CODEPAGE");
        }
    }
    CharsetChoice choice;
    if (identifier) {
        choice.charset = charsetOfIdentifier(firstWord(*identifier), codepage);
    }
    choice.kludgesConsumed = choice.charset != Charset::Other;
    return choice;
}

void convertCharset(std::string_view text, Charset charset, std::string& out) {
    if (charset == Charset::Cp437 || charset == Charset::Other) {
        out.append(text);
        return;
    }
    const iconv_t from = toUcs4(charset);
    // Most texts are ASCII but for a few characters: those runs are copied as they stand.
    static std::vector<uint32_t> points;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) {
            ++end;
        }
        out.append(text.substr(pos, end - pos));
        if (end == text.size()) {
            return;
        }
        // The run of text up to the next ASCII byte holds the characters to convert.
        size_t stop = end;
        while (stop < text.size() && static_cast<unsigned char>(text[stop]) >= 0x80) {
            ++stop;
        }
        if (from == reinterpret_cast<iconv_t>(-1)) {
            out.append(stop - end, '?');
        } else {
            decode(text.substr(end, stop - end), from, points);
            for (uint32_t point : points) {
                out += encodeOne(point);
            }
        }
        pos = stop;
    }
}

void convertCharset(std::string& text, Charset charset) {
    if (charset == Charset::Cp437 || charset == Charset::Other) {
        return;
    }
    std::string converted;
    converted.reserve(text.size());
    convertCharset(text, charset, converted);
    text = std::move(converted);
}
