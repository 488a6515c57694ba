// Character sets through iconv: the source set into UCS-4, then each character into code page
// 437, so that a malformed input byte and a character without a code page 437 byte are told
// apart and each becomes "?". iconv's answers are kept for the run, so that a character is
// looked up once and not for every time it stands in a text.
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

// The source set into UCS-4, opened on first use and kept for the run.
iconv_t toUcs4(Charset charset) {
    static std::array<iconv_t, std::size(IconvNames)> opened = [] {
        std::array<iconv_t, std::size(IconvNames)> none;
        none.fill(NoDescriptor);
        return none;
    }();
    const auto index = static_cast<size_t>(charset);
    if (opened[index] == NoDescriptor) {
        opened[index] = iconv_open(Ucs4, IconvNames[index]);
    }
    return opened[index];
}

// Decodes the text into code points; a byte that starts no valid character (also a sequence cut
// off at the end) becomes the marker `Malformed`.
constexpr uint32_t Malformed = 0xFFFFFFFF;

void decode(std::string_view text, iconv_t from, std::vector<uint32_t>& points) {
    points.resize(text.size());  // no character takes less than one byte
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* out = reinterpret_cast<char*>(points.data());
    size_t outLeft = points.size() * sizeof(uint32_t);
    iconv(from, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        if (from == NoDescriptor ||
            iconv(from, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            const uint32_t marker = Malformed;
            std::memcpy(out, &marker, sizeof marker);
            out += sizeof marker;
            outLeft -= sizeof marker;
            ++in;
            --inLeft;
        }
    }
    points.resize(points.size() - outLeft / sizeof(uint32_t));
}

// The code page 437 byte that iconv gives a code point, "?" when it has none.
char askIconv(uint32_t point) {
    static const iconv_t to = iconv_open("CP437", Ucs4);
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

// The code page 437 byte of one code point; iconv's answers for the first 64K code points are
// kept, so each is asked for once a run.
char encodeOne(uint32_t point) {
    if (point == NoBreakSpace) {
        return ' ';
    }
    if (point == Malformed) {
        return '?';
    }
    if (point < 0x80) {
        return static_cast<char>(point);
    }
    constexpr size_t Kept = 0x10000;
    static std::vector<int16_t> answers(Kept, -1);
    if (point >= Kept) {
        return askIconv(point);
    }
    if (answers[point] < 0) {
        answers[point] = static_cast<unsigned char>(askIconv(point));
    }
    return static_cast<char>(answers[point]);
}

// For a set of one byte per character: the code page 437 byte of every byte, built once from
// iconv's answers.
const std::array<char, 256>& byteTable(Charset charset) {
    static std::array<std::array<char, 256>, std::size(IconvNames)> tables;
    static std::array<bool, std::size(IconvNames)> built{};
    const auto index = static_cast<size_t>(charset);
    if (!built[index]) {
        built[index] = true;
        std::vector<uint32_t> points;
        for (size_t byte = 0; byte < 256; ++byte) {
            const char c = static_cast<char>(byte);
            decode(std::string_view(&c, 1), toUcs4(charset), points);
            tables[index][byte] = points.size() == 1 ? encodeOne(points[0]) : '?';
        }
    }
    return tables[index];
}

// The number of bytes of the UTF-8 character at the start of the text, 0 when it is malformed
// (also when it is cut off at the end).
size_t utf8CharacterLength(const char* text, size_t size) {
    const iconv_t from = toUcs4(Charset::Utf8);
    uint32_t point = 0;
    char* in = const_cast<char*>(text);
    size_t inLeft = size;
    char* out = reinterpret_cast<char*>(&point);
    size_t outLeft = sizeof point;
    iconv(from, nullptr, nullptr, nullptr, nullptr);
    iconv(from, &in, &inLeft, &out, &outLeft);
    return outLeft == 0 ? size - inLeft : 0;
}

// UTF-8 into code page 437 in one call of iconv for most runs. Where it stops, the character is
// either malformed (each of its bytes becomes "?") or has no code page 437 byte (it becomes one
// "?"). Code page 437 shows the no-break space as FF hex, which becomes a blank.
void convertUtf8Run(std::string_view text, std::string& out) {
    static const iconv_t direct = iconv_open("CP437", "UTF-8");
    const size_t start = out.size();
    out.resize(start + text.size());  // no character takes more room in code page 437
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = out.data() + start;
    size_t toLeft = text.size();
    if (direct != NoDescriptor) {
        iconv(direct, nullptr, nullptr, nullptr, nullptr);
    }
    while (inLeft > 0) {
        if (direct != NoDescriptor &&
            iconv(direct, &in, &inLeft, &to, &toLeft) != static_cast<size_t>(-1)) {
            break;
        }
        const size_t length = std::max<size_t>(utf8CharacterLength(in, inLeft), 1);
        *to++ = '?';
        --toLeft;
        in += length;
        inLeft -= length;
    }
    out.resize(out.size() - toLeft);
    for (size_t i = start; i < out.size(); ++i) {
        if (out[i] == '\xFF') {
            out[i] = ' ';
        }
    }
}

// A run of up to four bytes (as a rule one letter) converted as iconv converted it the last time:
// the answers for the runs met are kept in a small table indexed by the run's bytes.
void convertShortUtf8Run(std::string_view run, std::string& out) {
    if (run.size() > 4) {
        convertUtf8Run(run, out);
        return;
    }
    // No byte of the run is 0, so the bytes alone tell runs of every length apart.
    uint32_t key = 0;
    std::memcpy(&key, run.data(), run.size());
    struct Answer {
        uint32_t key = 0;
        uint32_t bytes = 0;
        uint8_t length = 0;
    };
    static std::array<Answer, 1024> answers{};
    Answer& answer = answers[(key * 0x9E3779B1u) >> 22];
    if (answer.key != key) {
        std::string converted;
        convertUtf8Run(run, converted);
        answer.key = key;
        answer.length = static_cast<uint8_t>(converted.size());
        answer.bytes = 0;
        std::memcpy(&answer.bytes, converted.data(), converted.size());
    }
    out.append(reinterpret_cast<const char*>(&answer.bytes), answer.length);
}

// Most texts are ASCII but for a few characters: the runs of ASCII are copied as they stand, and
// iconv is asked only for the runs of other bytes between them.
void convertUtf8(std::string_view text, std::string& out) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = pos;
        while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) {
            ++end;
        }
        out.append(text.substr(pos, end - pos));
        size_t stop = end;
        while (stop < text.size() && static_cast<unsigned char>(text[stop]) >= 0x80) {
            ++stop;
        }
        if (stop > end) {
            convertShortUtf8Run(text.substr(end, stop - end), out);
        }
        pos = stop;
    }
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
    if (charset != Charset::Utf8) {
        const std::array<char, 256>& table = byteTable(charset);
        const size_t start = out.size();
        out.resize(start + text.size());
        for (size_t i = 0; i < text.size(); ++i) {
            out[start + i] = table[static_cast<unsigned char>(text[i])];
        }
        return;
    }
    convertUtf8(text, out);
}

const std::array<char, 256>* singleByteTable(Charset charset) {
    if (charset == Charset::Cp437 || charset == Charset::Other || charset == Charset::Utf8) {
        return nullptr;
    }
    return &byteTable(charset);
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
