// Filling and writing ZConnect messages.
#include "reverse/zc_writer.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "gateway/config.h"
#include "gateway/packet_layout.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/byte_order.h"
#include "platform/number_text.h"
#include "reverse/blanks.h"
#include "reverse/byte_scan.h"
#include "reverse/reverse_names.h"

namespace {

// The control bytes that a body drops: all below 20 hex but tab, line feed and carriage return
// (which cannot stand inside a line anyway).
constexpr std::array<bool, 256> makeDroppedInBody() {
    std::array<bool, 256> dropped{};
    for (size_t c = 0; c < 0x20; ++c) {
        dropped[c] = c != '\t' && c != '\n' && c != '\r';
    }
    return dropped;
}
constexpr std::array<bool, 256> DroppedInBody = makeDroppedInBody();

// The kludges that the conversion takes up itself and that are therefore not carried.
bool isConsumed(KludgeKind kind, bool charsetConsumed) {
    switch (kind) {
        case KludgeKind::Intl:
        case KludgeKind::Fmpt:
        case KludgeKind::Topt:
        case KludgeKind::Msgid:
        case KludgeKind::Reply:
        case KludgeKind::Pid:
        case KludgeKind::Path:
        case KludgeKind::Via:
        case KludgeKind::Tzutc:
        case KludgeKind::TzutcInfo:
            return true;
        case KludgeKind::Chrs:
        case KludgeKind::Charset:
        case KludgeKind::Codepage:
            return charsetConsumed;
        case KludgeKind::Other:
        case KludgeKind::Origid:
        case KludgeKind::Flags:
            break;
    }
    return false;
}

// True when a FLAGS kludge lists the word RRQ.
bool asksForReceipt(const FidoText& text) {
    for (size_t i = 0; i < text.kludges.size(); ++i) {
        if (text.kludgeKinds[i] != KludgeKind::Flags) {
            continue;
        }
        std::string_view words = *kludgeValue(text.kludges[i], "FLAGS");
        while (!words.empty()) {
            const size_t blank = std::min(words.find(' '), words.size());
            if (platform::equalIgnoringCase(words.substr(0, blank), "RRQ")) {
                return true;
            }
            words.remove_prefix(std::min(blank + 1, words.size()));
        }
    }
    return false;
}

template <typename Output>
void writeLine(Output& buffer, std::string_view name, std::string_view value) {
    buffer.write(name);
    buffer.write(value);
    buffer.write("\r\n");
}

template <typename Output>
void writeOptional(Output& buffer, std::string_view name, std::string_view value) {
    if (!value.empty()) {
        writeLine(buffer, name, value);
    }
}

}  // namespace

void ZcMessage::reset() {
    abs.clear();
    bet.clear();
    bez.clear();
    eb = false;
    eda.clear();
    emp.clear();
    fTo.clear();
    gate = gatewayConfig.gateHeaderText;
    mailer.clear();
    mid.clear();
    org.clear();
    rot = gatewayConfig.kestrunename;
    statEb = false;
    body = {};
}

namespace {

// The bytes through the table of a set of one byte per character, without the control bytes
// that a body drops. Every byte is written and the next one goes over it when it is dropped: no
// branch on the bytes, which an umlaut every few words would mispredict.
char* copyKeptThrough(std::string_view bytes, const std::array<char, 256>& table, char* out) {
    for (const char c : bytes) {
        const char mapped = table[static_cast<unsigned char>(c)];
        *out = mapped;
        out += DroppedInBody[static_cast<unsigned char>(mapped)] ? 0 : 1;
    }
    return out;
}

#if defined(__x86_64__)
// copyKeptThrough 64 bytes at a time with AVX-512 VBMI: two two-table permutes look up every
// byte of a block at once. A block whose bytes map to a control byte that the body drops goes
// byte by byte, as above; such bytes are rare.
__attribute__((target("avx512bw,avx512vbmi"))) char* copyKeptThroughVbmi(
    std::string_view bytes, const std::array<char, 256>& table, char* out) {
    const __m512i t0 = _mm512_loadu_si512(table.data());
    const __m512i t1 = _mm512_loadu_si512(table.data() + 64);
    const __m512i t2 = _mm512_loadu_si512(table.data() + 128);
    const __m512i t3 = _mm512_loadu_si512(table.data() + 192);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    for (; end - p >= 64; p += 64) {
        const __m512i in = _mm512_loadu_si512(p);
        const __m512i low = _mm512_permutex2var_epi8(t0, in, t1);
        const __m512i high = _mm512_permutex2var_epi8(t2, in, t3);
        const __m512i mapped = _mm512_mask_blend_epi8(_mm512_movepi8_mask(in), low, high);
        const __mmask64 kept = _mm512_cmpeq_epi8_mask(mapped, _mm512_set1_epi8('\t')) |
                               _mm512_cmpeq_epi8_mask(mapped, _mm512_set1_epi8('\n')) |
                               _mm512_cmpeq_epi8_mask(mapped, _mm512_set1_epi8('\r'));
        const __mmask64 dropped = _mm512_cmplt_epu8_mask(mapped, _mm512_set1_epi8(0x20)) & ~kept;
        if (dropped != 0) {
            out = copyKeptThrough(std::string_view(p, 64), table, out);
            continue;
        }
        _mm512_storeu_si512(out, mapped);
        out += 64;
    }
    return copyKeptThrough(std::string_view(p, static_cast<size_t>(end - p)), table, out);
}

bool hasAvx512Vbmi() {
    // Asked once: the processor does not change during the run.
    static const bool has = __builtin_cpu_supports("avx512vbmi");
    return has;
}
#endif

// copyKeptThrough in the widest way the processor has.
char* copyKeptThroughFast(std::string_view bytes, const std::array<char, 256>& table, char* out) {
#if defined(__x86_64__)
    if (hasAvx512Vbmi()) {
        return copyKeptThroughVbmi(bytes, table, out);
    }
#endif
    return copyKeptThrough(bytes, table, out);
}

// Drops the control bytes of the bytes [begin, end) where they stand; answers the new end. The
// bytes in front of the first control byte stay where they are, passed a block at a time.
char* dropControlBytesInPlace(char* begin, char* end) {
    char* out = begin;
    while (out + ScanWidth <= end && controlBytesAt(out) == 0) {
        out += ScanWidth;
    }
    for (const char* p = out; p < end; ++p) {
        *out = *p;
        out += DroppedInBody[static_cast<unsigned char>(*p)] ? 0 : 1;
    }
    return out;
}

// A converted body, line by line.
void convertLines(const FidoText& text, Charset charset, CharsetConverter& converter,
                  std::string& body) {
    // No line grows in code page 437, and a line end grows by at most one byte: room for the
    // span of the lines and one byte more per line is enough (and for the copy's block).
    const std::string_view first = text.lines[text.bodyFirst].text;
    const std::string_view last = text.lines[text.bodyEnd - 1].text;
    body.resize(static_cast<size_t>(last.data() + last.size() - first.data()) +
                (text.bodyEnd - text.bodyFirst) + 2 + ScanWidth);
    const std::array<char, 256>* table = converter.singleByteTable(charset);
    char* out = body.data();
    for (size_t i = text.bodyFirst; i < text.bodyEnd; ++i) {
        const TextLine& line = text.lines[i];
        if (table != nullptr) {
            out = copyKeptThroughFast(line.text, *table, out);
        } else {
            // A converted character may itself be a control byte of code page 437 (07 a bullet).
            out = dropControlBytesInPlace(out, converter.convertInto(line.text, charset, out));
        }
        if (line.ended && !(i + 1 == text.bodyEnd && text.dropLastLineEnd)) {
            out[0] = '\r';
            out[1] = '\n';
            out += 2;
        }
    }
    body.resize(static_cast<size_t>(out - body.data()));
}

}  // namespace

std::string_view fidoBodyBytes(const FidoText& text, Charset charset, CharsetConverter& converter,
                               std::string& storage) {
    if (text.bodyFirst >= text.bodyEnd) {
        return {};
    }
    if (charset != Charset::Cp437 && charset != Charset::Other) {
        convertLines(text, charset, converter, storage);
        return storage;
    }
    const size_t begin = text.lines[text.bodyFirst].bodyOffset;
    size_t end =
        text.bodyEnd < text.lines.size() ? text.lines[text.bodyEnd].bodyOffset : text.plainBodySize;
    if (text.dropLastLineEnd && text.lines[text.bodyEnd - 1].ended) {
        end -= 2;
    }
    return std::string_view(text.plainBody).substr(begin, end - begin);
}

void convertFidoBody(const FidoText& text, Charset charset, std::string& body) {
    CharsetConverter converter;
    std::string storage;
    body = fidoBodyBytes(text, charset, converter, storage);
}

void fillZcMessage(ZcMessage& message, const PackedFidoMessage& packed, FidoText& text,
                   const CharsetChoice& charset, CharsetConverter& converter) {
    const bool echomail = text.isEchomail;
    assignWithoutControlBytes(message.bet, packed.subject);
    if (echomail && text.hasOrigin && !text.originText.empty()) {
        assignWithoutControlBytes(message.org, text.originText);
    } else {
        message.org = gatewayConfig.organisation;
    }
    // The program names come from the sender as well: no control byte reaches a reader.
    if (const std::optional<std::string_view> pid = findKludge(text, KludgeKind::Pid)) {
        assignWithoutControlBytes(message.mailer, *pid);
    } else if (echomail) {
        assignWithoutControlBytes(message.mailer, text.tearText);
    }
    if (!echomail) {
        message.eb =
            (packed.attribute & Attribute::ReturnReceiptRequest) != 0 || asksForReceipt(text);
        message.statEb = (packed.attribute & Attribute::IsReturnReceipt) != 0;
    }
    // The texts of the last message keep their storage for this one's.
    size_t carried = 0;
    for (size_t i = 0; i < text.kludges.size(); ++i) {
        if (!isConsumed(text.kludgeKinds[i], charset.kludgesConsumed)) {
            if (carried == message.carried.size()) {
                message.carried.emplace_back();
            }
            assignWithoutControlBytes(message.carried[carried++], text.kludges[i]);
        }
    }
    message.carried.resize(carried);
    message.body = fidoBodyBytes(text, charset.charset, converter, text.plainBody);
}

template <typename Output>
bool writeZcMessage(Output& buffer, const ZcMessage& message) {
    // The lines go straight into the buffer's own block.
    writeLine(buffer, "ABS: ", message.abs);
    writeLine(buffer, "BET: ", message.bet);
    writeOptional(buffer, "BEZ: ", message.bez);
    if (message.eb) {
        buffer.write("EB:\r\n");
    }
    writeLine(buffer, "EDA: ", message.eda);
    writeLine(buffer, "EMP: ", message.emp);
    writeOptional(buffer, "F-TO: ", message.fTo);
    writeLine(buffer, "GATE: ", message.gate);
    platform::DigitBuffer digits;
    writeLine(buffer, "LEN: ", platform::decimalDigits(message.body.size(), digits));
    writeOptional(buffer, "MAILER: ", message.mailer);
    writeLine(buffer, "MID: ", message.mid);
    writeOptional(buffer, "ORG: ", message.org);
    writeLine(buffer, "ROT: ", message.rot);
    if (message.statEb) {
        buffer.write("STAT: EB\r\n");
    }
    for (const std::string& kludge : message.carried) {
        writeLine(buffer, "X-FTN-KLUDGE: ", kludge);
    }
    buffer.write("\r\n");
    buffer.write(message.body);
    return !buffer.failed();
}

void MemoryOutput::writeTo(platform::OutputFile& buffer) const {
    size_t from = 0;
    for (const Reference& reference : references) {
        buffer.write(std::string_view(bytes).substr(from, reference.at - from));
        buffer.write(reference.piece);
        from = reference.at;
    }
    buffer.write(std::string_view(bytes).substr(from));
}

template bool writeZcMessage(platform::OutputFile& buffer, const ZcMessage& message);
template bool writeZcMessage(MemoryOutput& buffer, const ZcMessage& message);
