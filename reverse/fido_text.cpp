// Splitting a Fido message text into its parts.
#include "reverse/fido_text.h"

#include <algorithm>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gateway/letter_case.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "reverse/blanks.h"
#include "reverse/byte_scan.h"

namespace {

// Splits one message text into views on it. A first line with an AREA tag marks echomail, lines
// led by byte 01 become kludges, and the rest go to `lines` and, with CR LF ends, into
// `plainBody`. For echomail, findTrailer then walks back from the last line over SEEN-BY, origin
// and tear lines and pulls `bodyEnd` in front of them; the trailer lines themselves stay in the
// list. findKludge searches the finished record.
constexpr std::string_view OriginStart = " * Origin: ";

// The AREA line's tag when the line is one.
std::optional<std::string_view> areaLineTag(std::string_view line) {
    if (!line.empty() && line.front() == '\x01') {
        line.remove_prefix(1);
    }
    if (!platform::startsWithIgnoringCase(line, "AREA:")) {
        return std::nullopt;
    }
    return trimBlanksAndTabs(line.substr(5));
}

bool isSeenByOrEmpty(std::string_view line) {
    return line.empty() || platform::startsWithIgnoringCase(line, "SEEN-BY:");
}

bool isTearLine(std::string_view line) {
    // "--- " with a text behind it counts, "----" does not; substr clamps, so a shorter line is no
    // error.
    return line == "---" || line.substr(0, 4) == "--- ";
}

void readOriginLine(std::string_view line, FidoText& out) {
    std::string_view text = trimTrailingBlanks(line.substr(OriginStart.size()));
    const size_t open = text.rfind('(');
    // The last "(" opens the address: "Box (2:240/1)" has 13 characters and `open` 4, so 7
    // characters from 5 on give "2:240/1", and "Box" stays as the text.
    if (!text.empty() && text.back() == ')' && open != std::string_view::npos) {
        out.originAddress = text.substr(open + 1, text.size() - open - 2);
        text = trimTrailingBlanks(text.substr(0, open));
    }
    out.originText = text;
}

// Finds the echomail trailer at the end of the lines and moves bodyEnd in front of it.
void findTrailer(FidoText& out) {
    const std::vector<TextLine>& lines = out.lines;
    size_t p = lines.size();  // one behind the line in front of the lines passed over
    size_t firstSeenBy = lines.size();
    while (p > 0 && isSeenByOrEmpty(lines[p - 1].text)) {
        --p;
        if (!lines[p].text.empty()) {
            // Overwritten at each step upwards, so it ends at the topmost SEEN-BY line of the run.
            firstSeenBy = p;
        }
    }
    size_t trailer = lines.size();
    if (p > 0 && lines[p - 1].text.substr(0, OriginStart.size()) == OriginStart) {
        out.hasOrigin = true;
        trailer = p - 1;
        readOriginLine(lines[trailer].text, out);
        if (trailer > 0 && isTearLine(lines[trailer - 1].text)) {
            out.hasTear = true;
            --trailer;
            const std::string_view tear = lines[trailer].text;
            // A bare "---" has 3 characters; the minimum keeps the start within the line and the
            // text empty.
            out.tearText = trimBlanks(tear.substr(std::min<size_t>(4, tear.size())));
        }
    } else if (firstSeenBy < lines.size()) {
        // Without an origin line the body ends at the topmost SEEN-BY line, and empty lines in
        // front of that stay in the body.
        trailer = firstSeenBy;
    } else {
        return;
    }
    out.bodyEnd = trailer;
    out.dropLastLineEnd = out.bodyEnd > out.bodyFirst;
}

}  // namespace

namespace {

#if defined(__x86_64__)
bool hasAvx512() {
    // Asked once: the processor does not change during the run.
    static const bool has = __builtin_cpu_supports("avx512bw");
    return has;
}

// lineEndBytes 64 bytes at a time.
__attribute__((target("avx512bw,popcnt"))) size_t lineEndBytesAvx512(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); at += 64) {
        const size_t left = text.size() - at;
        const __mmask64 valid = left >= 64 ? ~uint64_t{0} : (uint64_t{1} << left) - 1;
        const __m512i block = _mm512_maskz_loadu_epi8(valid, text.data() + at);
        const uint64_t ends = _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\r')) |
                              _mm512_cmpeq_epi8_mask(block, _mm512_set1_epi8('\n'));
        count += static_cast<size_t>(__builtin_popcountll(ends));
    }
    return count;
}
#endif

// The CR and LF bytes of a text.
size_t lineEndBytes(std::string_view text) {
#if defined(__x86_64__)
    if (hasAvx512()) {
        return lineEndBytesAvx512(text);
    }
#endif
    size_t count = 0;
    for (const char c : text) {
        count += static_cast<size_t>(c == '\r') + static_cast<size_t>(c == '\n');
    }
    return count;
}

// Empties the record for a new text, keeping its storage, and makes room for the plain body: a
// line grows at most by its line end's one byte, and the copy writes a block ahead.
void startSplit(std::string_view text, FidoText& out) {
    out.isEchomail = false;
    out.areaTag.clear();
    out.kludges.clear();
    out.kludgeKinds.clear();
    out.firstOfKind = {};
    out.lines.clear();
    out.hasOrigin = out.hasTear = false;
    out.originText = out.originAddress = out.tearText = {};
    // A short text gets the room of its worst case at once; a long one what its line ends need,
    // counted, so that a megabyte of text does not hold two.
    constexpr size_t CountedFrom = 64 * 1024;
    size_t room = 2 * text.size() + LineBlock;
    if (text.size() > CountedFrom && out.plainBody.size() < room) {
        room = text.size() + LineBlock + lineEndBytes(text);
    }
    if (out.plainBody.size() < room) {
        out.plainBody.resize(room);
    }
}

// Takes the first line as the AREA line when it is one; true then.
bool takeAreaLine(std::string_view line, FidoText& out) {
    const auto tag = areaLineTag(line);
    if (!tag) {
        return false;
    }
    out.isEchomail = true;
    out.areaTag = *tag;
    upperCaseCp437(out.areaTag);
    return true;
}

// Where the next line begins behind a line that ends at `end`: behind its CR or LF, and behind
// a LF right after a CR, which belongs to the same line end.
size_t nextLineStart(std::string_view text, size_t end) {
    if (end >= text.size()) {
        return end;
    }
    size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') {
        ++next;
    }
    return next;
}

// Notes the kind of the kludge at `index`, and its value when it is the first of its kind.
void fileKludgeKind(FidoText& text, size_t index);

// Files one line, whose plain copy stands at `lineStart`, as kludge or as text line; answers
// where the next copy goes (over the copy of a kludge, behind a text line's CR LF).
char* fileLine(std::string_view line, bool ended, bool hasDroppedBytes, char* lineStart,
               char* written, FidoText& out) {
    if (!line.empty() && line.front() == '\x01') {
        out.kludges.push_back(line.substr(1));
        fileKludgeKind(out, out.kludges.size() - 1);
        return lineStart;
    }
    out.lines.push_back(TextLine{line, ended, hasDroppedBytes,
                                 static_cast<uint32_t>(lineStart - out.plainBody.data())});
    if (ended) {
        written[0] = '\r';
        written[1] = '\n';
        written += 2;
    }
    return written;
}

// The body is every text line until the trailer, which only echomail has.
void finishSplit(char* written, FidoText& out) {
    out.plainBodySize = static_cast<size_t>(written - out.plainBody.data());
    out.bodyFirst = 0;
    out.bodyEnd = out.lines.size();
    out.dropLastLineEnd = false;
    if (out.isEchomail) {
        findTrailer(out);
    }
}

}  // namespace

namespace {

// The lines of the text, each copied and filed, with `Block` as copyLineWith's block step.
template <typename Block>
void splitLines(std::string_view text, FidoText& out) {
    char* written = out.plainBody.data();
    size_t pos = 0;
    while (pos < text.size()) {
        char* const lineStart = written;
        const LineEnd found = copyLineWith<Block>(text, pos, written);
        const std::string_view line = text.substr(pos, found.end - pos);
        const bool first = pos == 0;
        pos = nextLineStart(text, found.end);
        if (first && takeAreaLine(line, out)) {
            written = lineStart;
            continue;
        }
        written =
            fileLine(line, found.end < text.size(), found.hasDroppedBytes, lineStart, written, out);
    }
    finishSplit(written, out);
}

#if defined(__x86_64__)
// copyLineWith's block step with one 64-byte AVX-512 vector: a few compares give the stops,
// which leave out the tabs that a body keeps, and the line ends among them.
struct Avx512LineBlock {
    static constexpr bool KnowsLineEnds = true;
    __attribute__((target("avx512bw"))) static BlockStops stopsIn(__m512i block, __mmask64 valid) {
        const uint64_t lineEnds =
            _mm512_mask_cmpeq_epi8_mask(valid, block, _mm512_set1_epi8('\r')) |
            _mm512_mask_cmpeq_epi8_mask(valid, block, _mm512_set1_epi8('\n'));
        const uint64_t control = _mm512_mask_cmplt_epu8_mask(valid, block, _mm512_set1_epi8(0x20));
        const uint64_t tabs = _mm512_mask_cmpeq_epi8_mask(valid, block, _mm512_set1_epi8('\t'));
        return {control & ~tabs, lineEnds};
    }
    __attribute__((target("avx512bw"))) static BlockStops copy(const char* in, char* out) {
        const __m512i block = _mm512_loadu_si512(in);
        _mm512_storeu_si512(out, block);
        return stopsIn(block, ~uint64_t{0});
    }
    // A masked load reads none of the bytes behind the text.
    __attribute__((target("avx512bw"))) static BlockStops copyPart(const char* in, size_t count,
                                                                   char* out) {
        const __mmask64 valid = (uint64_t{1} << count) - 1;
        const __m512i block = _mm512_maskz_loadu_epi8(valid, in);
        _mm512_storeu_si512(out, block);
        return stopsIn(block, valid);
    }
};

// splitLines with the AVX-512 block step, everything inlined into this one function so that the
// step is not a call per block.
__attribute__((target("avx512bw"), flatten)) void splitLinesAvx512(std::string_view text,
                                                                   FidoText& out) {
    splitLines<Avx512LineBlock>(text, out);
}
#endif

}  // namespace

void splitFidoText(std::string_view text, FidoText& out) {
    startSplit(text, out);
#if defined(__x86_64__)
    if (hasAvx512()) {
        splitLinesAvx512(text, out);
        return;
    }
#endif
    splitLines<PortableLineBlock>(text, out);
}

void splitFidoTextPortable(std::string_view text, FidoText& out) {
    startSplit(text, out);
    splitLines<PortableLineBlock>(text, out);
}

namespace {

// The keyword of each kind, in the order of KludgeKind.
constexpr std::string_view KludgeKeywords[KludgeKindCount] = {
    "",    "INTL",  "FMPT",      "TOPT", "MSGID",   "REPLY",    "PID",    "PATH",
    "Via", "TZUTC", "TZUTCINFO", "CHRS", "CHARSET", "CODEPAGE", "ORIGID", "FLAGS",
};
constexpr size_t LongestKeyword = 9;

KludgeKind kindOfKeyword(std::string_view keyword) {
    // Most keywords differ from a known one in their length or their first letter.
    for (size_t kind = 1; kind < KludgeKindCount; ++kind) {
        const std::string_view known = KludgeKeywords[kind];
        if (known.size() == keyword.size() &&
            platform::asciiUpper(known[0]) == platform::asciiUpper(keyword[0]) &&
            platform::equalIgnoringCase(known, keyword)) {
            return static_cast<KludgeKind>(kind);
        }
    }
    return KludgeKind::Other;
}

// Notes the kind of the kludge at `index`, and where the first of its kind stands.
void fileKludgeKind(FidoText& text, size_t index) {
    const KludgeKind kind = kludgeKind(text.kludges[index]);
    text.kludgeKinds.push_back(kind);
    uint32_t& first = text.firstOfKind[static_cast<size_t>(kind)];
    if (first == 0) {
        first = static_cast<uint32_t>(index + 1);
    }
}

}  // namespace

KludgeKind kludgeKind(std::string_view kludge) {
    // The keyword ends at the first colon or blank, which kludgeValue wants right behind it.
    const size_t limit = std::min(kludge.size(), LongestKeyword + 1);
    for (size_t end = 1; end < limit; ++end) {
        if (kludge[end] == ':' || kludge[end] == ' ') {
            return kindOfKeyword(kludge.substr(0, end));
        }
    }
    return KludgeKind::Other;
}

void classifyKludges(FidoText& text) {
    text.kludgeKinds.clear();
    text.firstOfKind = {};
    for (size_t i = 0; i < text.kludges.size(); ++i) {
        fileKludgeKind(text, i);
    }
}

std::optional<std::string_view> findKludge(const FidoText& text, KludgeKind kind) {
    const uint32_t first = text.firstOfKind[static_cast<size_t>(kind)];
    if (kind == KludgeKind::Other || first == 0) {
        return std::nullopt;
    }
    // The keyword and its colon or blank are known to stand in front.
    std::string_view value =
        text.kludges[first - 1].substr(KludgeKeywords[static_cast<size_t>(kind)].size() + 1);
    while (!value.empty() && value.front() == ' ') {
        value.remove_prefix(1);
    }
    return value;
}

std::optional<std::string_view> findKludge(const FidoText& text, std::string_view keyword) {
    if (const KludgeKind kind = kindOfKeyword(keyword); kind != KludgeKind::Other) {
        return findKludge(text, kind);
    }
    for (std::string_view kludge : text.kludges) {
        if (auto value = kludgeValue(kludge, keyword)) {
            return value;
        }
    }
    return std::nullopt;
}
