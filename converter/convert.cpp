// Routing one ZConnect message: every recipient becomes echomail, netmail or a gate command.
#include "converter/convert.h"

#include "converter/gate.h"
#include "converter/message_id.h"
#include "converter/names.h"
#include "converter/packet.h"
#include "converter/packet_body.h"
#include "converter/zconnect.h"
#include "gateway/address.h"
#include "gateway/board.h"
#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/packet_layout.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/text_format.h"

namespace {

// Takes one ZConnect message at a time from the buffer and writes a packed Fido message for each
// recipient that needs one. convertNextMessage reads the header, checks sender and length, fills
// the fields all recipients share, then hands the recipients on in list order. Each is routed as
// board or mail, given its message ids and attribute, and written with the body. The steps share
// MessageWork, whose bodyStart must be set before routing or refusing, as both seek by it. A
// refusal ends the whole message, but what was written for earlier recipients stays in the packet.
constexpr size_t ReasonLimit = 100;
// The longest text body that is kept filtered for the recipients after the first; a longer one is
// copied from the buffer for each of them, so that memory stays small.
constexpr uint32_t SharedBodyLimit = 64 * 1024;

// Logs why the message is not converted and moves the input behind its body.
NextStep refuse(platform::InputFile& input, const MessageWork& work, std::string reason) {
    cutTo(reason, ReasonLimit);
    const ZcHeader& h = work.header;
    logMessage(gatewayConfig.orlivanlog,
               "Nachricht wurde nicht konvertiert!\nGrund: %s\nEMP: %s\nBET: %s\nABS: %s\nEDA: "
               "%s\n\n",
               reason.c_str(), h.emp.front().c_str(), h.bet.c_str(), h.abs.c_str(), h.eda.c_str());
    // The next header is read from wherever the input stands, so the body must be skipped even
    // though nothing of it is converted. With bodyStart 500 and a length of 200 the input moves to
    // 700.
    input.seekTo(work.bodyStart + h.len);
    return NextStep::Continue;
}

bool isAreaManager(std::string_view name) {
    return platform::equalIgnoringCase(name, "Areafix") ||
           platform::equalIgnoringCase(name, "Arealink") ||
           platform::equalIgnoringCase(name, "Areamgr");
}

// The test for empty comes first, so that the first character is read only when there is one.
// "/Z-NETZ/TEST" is a board; a recipient without the leading slash is routed as mail.
bool isBoard(const std::string& recipient) {
    return !recipient.empty() && recipient[0] == '/';
}

// Fills the parts of the Fido message that are the same for every recipient.
void fillCommonFields(MessageWork& work, const std::string& fromName) {
    const ZcHeader& h = work.header;
    FidoMessage& fido = work.fido;
    fido.fromName = fromName;
    fido.subject = h.bet;
    fido.origId = h.mid;
    fido.replyAddress = h.abs;
    fido.fileName = h.file;
    fido.originText = h.org;
    fido.dateWritten = parseZcDate(h.eda, fido.dateWrittenLocal, fido.utcOffset, work.zones);
    fido.receiptFlag = h.receiptRequested || h.receiptBySubject;
    fido.uuencoded = h.typPresent;
    fido.bodyLength = h.len;
    fido.commentLength = h.kom;
}

uint16_t attributeOf(const ZcHeader& h, bool netmail) {
    uint16_t attribute = 0;
    // Only the header's explicit request sets this bit. A receipt asked for by subject reaches the
    // message through receiptFlag alone.
    if (h.receiptRequested) {
        attribute |= Attribute::ReturnReceiptRequest;
    }
    if (h.isReceipt) {
        attribute |= Attribute::IsReturnReceipt;
    }
    // Netmail is personal mail.
    if (netmail) {
        attribute |= Attribute::Private;
    }
    return attribute;
}

// Write means the packed message is still to be written, Answered that a gate command was dealt
// with and nothing goes into the packet, Refused that `reason` is filled and the whole message is
// given up.
enum class Recipient { Write, Answered, Refused };

Recipient routeBoard(MessageWork& work, std::string& recipient, std::string& reason) {
    FidoMessage& fido = work.fido;
    fido.dest = gatewayConfig.packetemp;
    const bool underPrefix = convertBoard(recipient, fido.areaTag);
    // The real name is demanded only where convertBoard returns true; other boards pass without
    // one.
    if (underPrefix && !work.senderHasRealName) {
        reason = platform::formatText("F\x81r die Area \"%s\" ist ein Realname erforderlich!",
                                      recipient.c_str());
        return Recipient::Refused;
    }
    fido.toName = work.header.fTo.empty() ? "All" : work.header.fTo;
    return Recipient::Write;
}

Recipient routeMail(platform::InputFile& input, ReplyBuffer& reply, MessageWork& work,
                    std::string& recipient, std::string& reason) {
    FidoMessage& fido = work.fido;
    const ZcHeader& h = work.header;
    // The Fido message is reused for all recipients, so the tag of a board handled before must go.
    // Left in place, it would steer the message id conversion and the U-Control check of this
    // netmail.
    fido.areaTag.clear();
    if (!convertRecipient(recipient, fido.toName, fido.dest)) {
        reason = platform::formatText("Mailempf\x84nger \"%s\" unbekannt!", recipient.c_str());
        return Recipient::Refused;
    }
    // A gate command may be sent to either packetemp or the main address, while the area manager
    // case below holds for packetemp only.
    const bool toPacketRecipient = sameFidoAddress(fido.dest, gatewayConfig.packetemp);
    if ((toPacketRecipient || sameFidoAddress(fido.dest, gatewayConfig.mainAddress())) &&
        platform::equalIgnoringCase(fido.toName, "Gate")) {
        answerGateCommand(input, reply, h.len, h.bet, h.abs, h.mid);
        return Recipient::Answered;
    }
    if (gatewayConfig.areafixhack && toPacketRecipient && isAreaManager(fido.toName)) {
        const std::string own = formatFidoAddress(gatewayConfig.mainAddress());
        // An id set here is kept, because convertRecipientOf derives one from the ZConnect id only
        // when msgId is empty. The counter is padded to eight hex digits, so 26 becomes
        // "0000001a".
        fido.msgId = platform::formatText("%s %08x", own.c_str(), nextMid());
    }
    return Recipient::Write;
}

// Writes the packed message of recipient `index`; the input stands at the first body byte and
// afterwards behind the body. A plain-text body that more recipients share is filtered once.
void writeRecipient(RunState& run, platform::InputFile& input, platform::OutputFile& packet,
                    size_t index) {
    MessageWork& work = run.message;
    const FidoMessage& fido = work.fido;
    // With three recipients and a short plain body, index 0 filters it, and index 2, though last,
    // still uses the kept text because bodyFiltered is set. A single recipient is copied straight
    // from the buffer.
    const bool shared = index + 1 < work.header.emp.size() || work.bodyFiltered;
    if (fido.uuencoded || fido.bodyLength > SharedBodyLimit || !shared) {
        writeFidoMessage(input, packet, fido, run.ownAddress);
        return;
    }
    if (!work.bodyFiltered) {
        work.keptBody.clear();
        filterTextBody(input, fido.bodyLength, work.keptBody);
        work.bodyEnd = input.position();
        work.bodyFiltered = true;
    }
    writeFidoMessage(work.keptBody, packet, fido, run.ownAddress);
    // Writing from the kept text does not move the input, which for later recipients still stands
    // at the body's start. Without this seek the next header would be read from inside the body.
    input.seekTo(work.bodyEnd);
}

// Handles recipient `index`; false when the message was refused (the input is then behind it).
bool convertRecipientOf(RunState& run, platform::InputFile& input, platform::OutputFile& packet,
                        ReplyBuffer& reply, size_t index) {
    MessageWork& work = run.message;
    const ZcHeader& h = work.header;
    // Every recipient reads the body again from its first byte.
    input.seekTo(work.bodyStart);
    FidoMessage& fido = work.fido;
    // The id can depend on the recipient, through the area tag or the area manager case, so none
    // may carry over from the one before.
    fido.msgId.clear();
    std::string& recipient = work.header.emp[index];
    std::string reason;
    const bool board = isBoard(recipient);
    const Recipient route = board ? routeBoard(work, recipient, reason)
                                  : routeMail(input, reply, work, recipient, reason);
    if (route == Recipient::Refused) {
        refuse(input, work, reason);
        return false;
    }
    if (route == Recipient::Answered) {
        return true;
    }
    if (fido.msgId.empty()) {
        convertMessageId(fido.areaTag, h.mid, fido.msgId);
    }
    if (!h.bez.empty()) {
        convertMessageId(fido.areaTag, h.bez, fido.replyId);
    }
    fido.attribute = attributeOf(h, !board);
    // Control messages are refused only for boards; a mail recipient has an empty area tag and
    // goes on to be written.
    if (h.uControl && !fido.areaTag.empty()) {
        refuse(input, work, "Warnung: U-Control-Nachricht ignoriert!");
        return false;
    }
    writeRecipient(run, input, packet, index);
    return true;
}

}  // namespace

NextStep convertNextMessage(RunState& run, platform::InputFile& input, platform::OutputFile& packet,
                            ReplyBuffer& reply, int16_t& runStatus) {
    // The header is reset by readZcHeader, which keeps the storage of its recipient list too.
    MessageWork& work = run.message;
    work.bodyStart = 0;
    work.senderHasRealName = false;
    work.fido = FidoMessage{};
    // Must be reset for each message, or writeRecipient would send the previous message's kept
    // body.
    work.bodyFiltered = false;
    switch (readZcHeader(input, work.header)) {
        case HeaderResult::EndOfBuffer:
            // Only the regular end of the buffer sets the status to 0; after a damaged buffer the
            // caller's value is left as it was.
            runStatus = 0;
            return NextStep::Stop;
        case HeaderResult::BufferDamaged:
            logMessage(gatewayConfig.orlivanlog,
                       "FEHLER: Pufferdatei defekt, die Datei wurde nicht vollst\x84ndig "
                       "konvertiert.");
            return NextStep::Stop;
        case HeaderResult::HeaderComplete:
            break;
    }
    work.bodyStart = input.position();
    const ZcHeader& h = work.header;
    std::string fromName;
    const SenderName sender = convertSender(h.abs, fromName);
    if (sender == SenderName::NotConvertible) {
        ++run.counts.refused;
        return refuse(input, work,
                      platform::formatText("Absender \"%s\" konnte nicht konvertiert werden!",
                                           h.abs.c_str()));
    }
    work.senderHasRealName = sender == SenderName::RealName;
    // A body of exactly maxlaenge still passes: with the default of 14000, 14001 is the first
    // length refused, and only when splitting is off.
    if (h.len > gatewayConfig.maxlaenge && !gatewayConfig.splitting) {
        ++run.counts.refused;
        return refuse(input, work, "Mail zu gro\xE1!");
    }
    // Has to run before fillCommonFields, which copies the organisation into the origin text.
    cleanOrganisation(work.header.org);
    fillCommonFields(work, fromName);
    for (size_t index = 0; index < h.emp.size(); ++index) {
        if (!convertRecipientOf(run, input, packet, reply, index)) {
            ++run.counts.refused;
            return NextStep::Continue;
        }
    }
    // Counts messages, not recipients: one with three recipients adds 1, and so does one that was
    // only a gate command.
    ++run.counts.converted;
    return NextStep::Continue;
}
