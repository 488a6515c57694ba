// Filling and writing ZConnect messages.
#include "reverse/zc_writer.h"

#include <array>

#include "converter/shared/config.h"
#include "converter/shared/packet_layout.h"
#include "converter/shared/text.h"
#include "platform/ascii_case.h"
#include "platform/byte_order.h"
#include "platform/number_text.h"
#include "reverse/blanks.h"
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
constexpr std::string_view ConsumedKludges[] = {"INTL", "FMPT", "TOPT", "MSGID", "REPLY",
                                                "PID",  "PATH", "Via",  "TZUTC", "TZUTCINFO"};

bool isConsumed(std::string_view kludge, bool charsetConsumed) {
    for (std::string_view keyword : ConsumedKludges) {
        if (kludgeValue(kludge, keyword)) {
            return true;
        }
    }
    return charsetConsumed && isCharsetKludge(kludge);
}

// True when a FLAGS kludge lists the word RRQ.
bool asksForReceipt(const FidoText& text) {
    for (std::string_view kludge : text.kludges) {
        std::optional<std::string_view> value = kludgeValue(kludge, "FLAGS");
        if (!value) {
            continue;
        }
        std::string_view words = *value;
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

void appendLine(std::string& out, std::string_view name, std::string_view value) {
    out.append(name).append(value).append("\r\n");
}

void appendOptional(std::string& out, std::string_view name, std::string_view value) {
    if (!value.empty()) {
        appendLine(out, name, value);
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
    carried.clear();
    body.clear();
}

void convertFidoBody(const FidoText& text, std::string& body) {
    body.clear();
    for (size_t i = text.bodyFirst; i < text.bodyEnd; ++i) {
        const TextLine& line = text.lines[i];
        for (char c : line.text) {
            if (!DroppedInBody[static_cast<unsigned char>(c)]) {
                body += c;
            }
        }
        const bool last = i + 1 == text.bodyEnd;
        if (line.ended && !(last && text.dropLastLineEnd)) {
            body += "\r\n";
        }
    }
}

void fillZcMessage(ZcMessage& message, const PackedFidoMessage& packed, const FidoText& text,
                   const CharsetChoice& charset) {
    const bool echomail = text.isEchomail;
    message.bet = withoutControlBytes(packed.subject);
    if (echomail && text.hasOrigin && !text.originText.empty()) {
        message.org = withoutControlBytes(text.originText);
    } else {
        message.org = gatewayConfig.organisation;
    }
    if (const std::optional<std::string_view> pid = findKludge(text, "PID")) {
        message.mailer = *pid;
    } else if (echomail) {
        message.mailer = text.tearText;
    }
    if (!echomail) {
        message.eb =
            (packed.attribute & Attribute::ReturnReceiptRequest) != 0 || asksForReceipt(text);
        message.statEb = (packed.attribute & Attribute::IsReturnReceipt) != 0;
    }
    for (std::string_view kludge : text.kludges) {
        if (!isConsumed(kludge, charset.kludgesConsumed)) {
            message.carried.push_back(withoutControlBytes(kludge));
        }
    }
    convertFidoBody(text, message.body);
}

bool writeZcMessage(platform::OutputFile& buffer, const ZcMessage& message) {
    static std::string header;
    header.clear();
    appendLine(header, "ABS: ", message.abs);
    appendLine(header, "BET: ", message.bet);
    appendOptional(header, "BEZ: ", message.bez);
    if (message.eb) {
        header += "EB:\r\n";
    }
    appendLine(header, "EDA: ", message.eda);
    appendLine(header, "EMP: ", message.emp);
    appendOptional(header, "F-TO: ", message.fTo);
    appendLine(header, "GATE: ", message.gate);
    header += "LEN: ";
    platform::appendDecimal(header, message.body.size());
    header += "\r\n";
    appendOptional(header, "MAILER: ", message.mailer);
    appendLine(header, "MID: ", message.mid);
    appendOptional(header, "ORG: ", message.org);
    appendLine(header, "ROT: ", message.rot);
    if (message.statEb) {
        header += "STAT: EB\r\n";
    }
    for (const std::string& kludge : message.carried) {
        appendLine(header, "X-FTN-KLUDGE: ", kludge);
    }
    header += "\r\n";
    buffer.write(header);
    buffer.write(message.body);
    return !buffer.failed();
}
