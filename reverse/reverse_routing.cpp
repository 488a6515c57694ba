// Routing one Fido message: refusals, loop prevention, echomail and netmail.
#include "reverse/reverse_routing.h"

#include <optional>

#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/text_format.h"
#include "reverse/blanks.h"
#include "reverse/charset.h"
#include "reverse/fido_addresses.h"
#include "reverse/fido_date.h"
#include "reverse/fido_ids.h"
#include "reverse/reverse_names.h"

namespace {

// Bounds the reason alone: it may quote a name or an area tag, while refuse puts the names, the
// subject and the date into the entry uncut.
constexpr size_t ReasonLimit = 199;
// Netmail attribute bits of file attaches and requests.
constexpr uint16_t FileAttached = 0x0010;
// Tested together with the other two bits in routeNetmail, where any one of them refuses the
// message; echomail is not tested for them.
constexpr uint16_t FileRequest = 0x0800;
constexpr uint16_t FileUpdateRequest = 0x8000;

// What the steps of one message share.
struct Conversion {
    const PacketInfo& info;
    FidoMessageWork& work;
    // Both addresses are filled in before the first possible refusal, because refuse prints them.
    FidoAddress sender{};
    FidoAddress destination{};
};

// Notes the log text of why the message is not converted; the run goes on with the next one.
FidoOutcome refuse(const Conversion& c, std::string reason) {
    cutTo(reason, ReasonLimit);
    const PackedFidoMessage& m = c.work.packed;
    const FidoText& t = c.work.text;
    // Netmail has no area tag, so the log's AREA line gets a fixed word instead.
    const std::string& area = t.isEchomail ? t.areaTag : std::string("Netmail");
    // The reason goes in as an argument, not as part of the format, so a percent sign in a quoted
    // name stays plain text.
    c.work.refusal = formatLogEntry(
        "Nachricht wurde nicht konvertiert!\nGrund: %s\nAREA: %s\nAN: %s (%s)\nVON: %s "
        "(%s)\nBET: %s\nDATUM: %s\n\n",
        reason.c_str(), area.c_str(), m.toName.c_str(), formatFidoAddress(c.destination).c_str(),
        m.fromName.c_str(), formatFidoAddress(c.sender).c_str(), m.subject.c_str(),
        m.dateText.c_str());
    return FidoOutcome::Refused;
}

// Brings the texts of the message into code page 437 when its set is converted: the names, the
// subject, the kludges and the trailer's texts here, the body lines when the body is made. The
// text is split first, so that no converted character can make a line a kludge line.
void convertTexts(FidoMessageWork& work, const CharsetChoice& choice) {
    const Charset charset = choice.charset;
    // Cp437 needs no change, and bytes of a set that counts as Other stay as they came. The views
    // in the text then keep what splitFidoText gave them.
    if (charset == Charset::Cp437 || charset == Charset::Other) {
        return;
    }
    PackedFidoMessage& m = work.packed;
    CharsetConverter& converter = work.charsets;
    converter.convert(m.toName, charset);
    converter.convert(m.fromName, charset);
    converter.convert(m.subject, charset);
    FidoText& text = work.text;
    // The vector gets its full size before any view into it is taken: growing it later could move
    // the strings and leave the views in text.kludges dangling. Strings left from an earlier
    // message keep their old content, hence the clear for each.
    work.convertedKludges.resize(text.kludges.size());
    for (size_t i = 0; i < text.kludges.size(); ++i) {
        work.convertedKludges[i].clear();
        converter.convert(text.kludges[i], charset, work.convertedKludges[i]);
    }
    for (size_t i = 0; i < text.kludges.size(); ++i) {
        // From here on the view depends on work.convertedKludges, which must stay unchanged until
        // this message is finished.
        text.kludges[i] = work.convertedKludges[i];
    }
    // A converted character may have become the blank that ends a keyword.
    classifyKludges(text);
    work.convertedOrigin.clear();
    converter.convert(text.originText, charset, work.convertedOrigin);
    text.originText = work.convertedOrigin;
    work.convertedTear.clear();
    converter.convert(text.tearText, charset, work.convertedTear);
    text.tearText = work.convertedTear;
}

// A decimal number of 16 bits that is the whole text.
std::optional<uint16_t> number16(std::string_view text) {
    // Five digits at most keep the value at or below 99999, far from overflowing 32 bits. Leading
    // zeros count as digits, so "00001" is 1 but "000001" is refused.
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    // 65535 passes and 65536 does not; without this test the cast would turn 65536 into 0.
    if (value > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<uint16_t>(value);
}

// A PATH word: "net/node", or digits alone for a node in the net of the words before it. False
// for every other word, which is passed over.
bool readPathWord(std::string_view word, std::optional<uint16_t>& net, uint16_t& node) {
    const size_t slash = word.find('/');
    if (slash == std::string_view::npos) {
        const std::optional<uint16_t> alone = number16(word);
        // A lone number means nothing until a "net/node" word has set the net.
        if (!alone || !net) {
            return false;
        }
        node = *alone;
        return true;
    }
    const std::optional<uint16_t> netNumber = number16(word.substr(0, slash));
    const std::optional<uint16_t> nodeNumber = number16(word.substr(slash + 1));
    // Both halves are checked before net is changed, so a bad word leaves the earlier net in
    // force: in "2432/200 2433/x 201" the last word is still read as 2432/201.
    if (!netNumber || !nodeNumber) {
        return false;
    }
    net = netNumber;
    node = *nodeNumber;
    return true;
}

// The net and node of an own address without point that a PATH kludge lists, as "net/node".
std::optional<std::string> ownPathEntry(const FidoText& text) {
    const auto& own = gatewayConfig.zcboxaddress;
    for (size_t k = 0; k < text.kludges.size(); ++k) {
        if (text.kludgeKinds[k] != KludgeKind::Path) {
            continue;
        }
        // Each PATH kludge starts without a net; none is carried over from the kludge before.
        std::optional<uint16_t> net;
        // The result is used unchecked, so the kinds must match the kludge texts. That is why
        // convertTexts classifies the kludges again after changing them.
        std::string_view words = *kludgeValue(text.kludges[k], "PATH");
        while (!words.empty()) {
            // Without a further blank, find gives npos, which becomes the length of the rest. The
            // same limit below keeps remove_prefix inside the view. Two blanks in a row give an
            // empty word, which number16 refuses and the loop passes over.
            const size_t blank = std::min(words.find(' '), words.size());
            const std::string_view word = words.substr(0, blank);
            words.remove_prefix(std::min(blank + 1, words.size()));
            uint16_t node = 0;
            if (!readPathWord(word, net, node)) {
                continue;
            }
            // An entry with zone 0 ends the list of own addresses. Zones are not compared, as a
            // PATH word carries none, so an equal net and node in another zone matches too. The
            // net is set here, since readPathWord returned true.
            for (size_t i = 0; i < own.size() && own[i].zone != 0; ++i) {
                if ((own[i].point == ADDR_UNSET || own[i].point == 0) && own[i].net == *net &&
                    own[i].node == node) {
                    return platform::formatText("%u/%u", *net, node);
                }
            }
        }
    }
    return std::nullopt;
}

// Why the message must not come back into ZConnect, or none.
std::optional<std::string> loopReason(const Conversion& c) {
    const FidoText& text = c.work.text;
    // Both conditions are needed: an own sender address without this kludge is no loop, nor is the
    // kludge with a foreign sender.
    if (findKludge(text, KludgeKind::Origid) && isOwnAddress(c.sender)) {
        return "Nachricht stammt von diesem Gate!";
    }
    if (text.isEchomail) {
        if (const std::optional<std::string> entry = ownPathEntry(text)) {
            return platform::formatText("Nachricht war schon in diesem Gate (PATH %s)!",
                                        entry->c_str());
        }
    }
    return std::nullopt;
}

// The area tags kept with their boards; more are converted each time.
constexpr size_t KnownAreaLimit = 64;

// convertAreaTag, answered from the tags met before where it can be.
bool boardOfArea(FidoMessageWork& work) {
    const std::string& tag = work.text.areaTag;
    // Tags are compared exactly, though the area list ignores case: convertAreaTag can accept one
    // spelling and refuse another, so each spelling has its own row.
    for (const KnownArea& area : work.areas) {
        if (area.areaTag == tag) {
            work.zc.emp = area.board;
            return area.converted;
        }
    }
    const bool converted = convertAreaTag(tag, work.zc.emp);
    // Failures are kept as well, so an area without a board is looked up once. When 64 tags are
    // held, no row is replaced; further tags go through convertAreaTag each time.
    if (work.areas.size() < KnownAreaLimit) {
        work.areas.push_back(KnownArea{tag, converted, converted ? work.zc.emp : std::string()});
    }
    return converted;
}

bool routeEchomail(Conversion& c, std::string& reason) {
    FidoMessageWork& work = c.work;
    if (!boardOfArea(work)) {
        reason = platform::formatText("F\x81r die Area \"%s\" gibt es kein Brett!",
                                      work.text.areaTag.c_str());
        return false;
    }
    const std::string toName = withoutControlBytes(work.packed.toName);
    // A message to nobody or to "All" in any case has no particular addressee, so fTo stays as the
    // reset left it.
    if (!toName.empty() && !platform::equalIgnoringCase(toName, "All")) {
        work.zc.fTo = toName;
    }
    return true;
}

bool routeNetmail(Conversion& c, std::string& reason) {
    FidoMessageWork& work = c.work;
    const PackedFidoMessage& m = work.packed;
    // Tested before the recipient is converted, because that step may already remove a line from
    // the body.
    if ((m.attribute & (FileAttached | FileRequest | FileUpdateRequest)) != 0) {
        reason = "Dateianh\x84nge und Dateianforderungen werden nicht konvertiert!";
        return false;
    }
    // On success this may also have moved the start of the body past a "To:" line. It must
    // therefore run just once for each split text, as a second call would examine the next line,
    // and before fillZcMessage takes over the text.
    switch (convertFidoRecipient(m.toName, c.destination, work.text, work.zc.emp)) {
        case RecipientResult::Converted:
            return true;
        case RecipientResult::NotForGate:
            reason = platform::formatText("Netmail an %s ist nicht f\x81r dieses Gate!",
                                          formatFidoAddress(c.destination).c_str());
            return false;
        case RecipientResult::GateName:
            reason = platform::formatText("Nachricht an \"%s\" wird nicht konvertiert!",
                                          m.toName.c_str());
            return false;
        case RecipientResult::Unknown:
            break;
    }
    reason = platform::formatText("Mailempf\x84nger \"%s\" unbekannt!", m.toName.c_str());
    return false;
}

// The ids, the date and the rest of the record, once the message is known to be converted.
void completeMessage(const Conversion& c) {
    FidoMessageWork& work = c.work;
    const PackedFidoMessage& m = work.packed;
    const FidoText& text = work.text;
    // The names and the subject are in code page 437 here if the set was converted, but m.text is
    // still the text as received, with any "To:" line that routing took out of the body.
    const NoMsgIdFields fields{text.areaTag, m.fromName, c.sender, m.toName,
                               m.subject,    m.dateText, m.text};
    (void)assignFtnId(findKludge(text, KludgeKind::Msgid), IdKind::Mid, fields, work.zc.mid);
    (void)assignFtnId(findKludge(text, KludgeKind::Reply), IdKind::Bez, fields, work.zc.bez);
    // Tzutc wins when both kludges are present; with neither, makeEda gets no zone.
    std::optional<std::string_view> zone = findKludge(text, KludgeKind::Tzutc);
    if (!zone) {
        zone = findKludge(text, KludgeKind::TzutcInfo);
    }
    makeEda(parseFidoDate(m.dateText), zone, work.zones, work.zc.eda);
}

}  // namespace

// The order matters. The text is split before its set is chosen, and the addresses are known
// before anything can be refused. The record is reset before routing writes emp and fTo into it.
// Routing comes before the sender, so a message failing on both counts is logged with the routing
// reason.
template <typename Output>
FidoOutcome convertFidoMessage(const PacketInfo& info, FidoMessageWork& work, Output& output) {
    splitFidoText(work.packed.text, work.text);
    const CharsetChoice charset = chooseCharset(work.text);
    convertTexts(work, charset);
    Conversion c{info, work};
    c.sender = fidoOriginAddress(work.packed, info, work.text);
    c.destination = fidoDestinationAddress(work.packed, info, work.text);
    work.zc.reset();
    // The stored text never exceeds the limit, so only the counted length shows an overlong one:
    // 1048576 bytes pass, 1048577 are refused.
    if (work.packed.textLength > MaxFidoText) {
        return refuse(c, "Mail zu gro\xE1!");
    }
    if (std::optional<std::string> reason = loopReason(c)) {
        return refuse(c, std::move(*reason));
    }
    std::string reason;
    if (!(work.text.isEchomail ? routeEchomail(c, reason) : routeNetmail(c, reason))) {
        return refuse(c, std::move(reason));
    }
    if (!convertFidoSender(work.packed.fromName, c.sender, work.zc.abs)) {
        return refuse(c, platform::formatText("Absender \"%s\" konnte nicht konvertiert werden!",
                                              work.packed.fromName.c_str()));
    }
    completeMessage(c);
    fillZcMessage(work.zc, work.packed, work.text, charset, work.charsets);
    return writeZcMessage(output, work.zc) ? FidoOutcome::Converted : FidoOutcome::OutputFailed;
}

// The template's body is in this source file, so an output type used elsewhere needs its own
// instantiation here, or the program does not link.
template FidoOutcome convertFidoMessage(const PacketInfo& info, FidoMessageWork& work,
                                        platform::OutputFile& output);
template FidoOutcome convertFidoMessage(const PacketInfo& info, FidoMessageWork& work,
                                        MemoryOutput& output);

void logPacketDamaged() {
    logMessage(gatewayConfig.brisoltlog,
               "FEHLER: Packet defekt, die Datei wurde nicht vollst\x84ndig konvertiert.");
}

// Meant for a message just refused: a converted one does not clear work.refusal, which then still
// holds an older text.
void logRefusal(const std::string& refusal) {
    logEntry(gatewayConfig.brisoltlog, refusal);
}

FidoStep convertNextFidoMessage(platform::InputFile& packet, const PacketInfo& info,
                                platform::OutputFile& buffer, int16_t& runStatus,
                                uint32_t& messagesWritten, FidoMessageWork& work) {
    switch (readPackedMessage(packet, work.packed)) {
        case PackedMessageResult::EndOfPacket:
            runStatus = 0;
            return FidoStep::Stop;
        case PackedMessageResult::PacketDamaged:
            // runStatus is left alone, so the caller's starting value stands; a run begins with
            // the status for a damaged packet, and only the end marker clears it.
            logPacketDamaged();
            return FidoStep::Stop;
        case PackedMessageResult::MessageRead:
            break;
    }
    switch (convertFidoMessage(info, work, buffer)) {
        case FidoOutcome::Converted:
            ++messagesWritten;
            break;
        case FidoOutcome::Refused:
            // A refusal neither stops the run nor changes its status; the message is just not
            // counted.
            logRefusal(work.refusal);
            break;
        case FidoOutcome::OutputFailed:
            runStatus = 23;
            return FidoStep::Stop;
    }
    return FidoStep::Continue;
}
