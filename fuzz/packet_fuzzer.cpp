// Fuzzes Brisolt's reading of a packet message by message over arbitrary bytes: the header and
// its check, every packed message, the text split, the body in every character set, the date,
// the ids and the sender, with the invariants that the writer relies on.
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "gateway/config.h"
#include "gateway/lists.h"
#include "platform/buffered_file.h"
#include "reverse/charset.h"
#include "reverse/fido_addresses.h"
#include "reverse/fido_date.h"
#include "reverse/fido_ids.h"
#include "reverse/fido_text.h"
#include "reverse/packet_reader.h"
#include "reverse/reverse_names.h"
#include "reverse/zc_writer.h"
#include "tests/unit/reverse/test_gateway.h"

namespace {

constexpr const char* PacketName = "packet.pkt";
// Messages beyond the 64th of an input stay unread, which bounds the time for one run.
constexpr int MessageLimit = 64;

// The unit tests' gateway with a second map line, for a net.
void setUpGateway() {
    setUpTestGateway();
    FUZZ_CHECK(addMapLine("n241.z2 netzbox"), "the map line is refused");
}

bool hasControlBytesButTabCrLf(std::string_view bytes) {
    for (char c : bytes) {
        // Where char is signed, a byte such as 0x84 would be negative and count as a control byte
        // without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') {
            return true;
        }
    }
    return false;
}

// Every CR of a body is followed by LF, and every LF follows a CR.
void checkLineEnds(std::string_view body) {
    // Both directions are tested so that just whole pairs pass: "\r\n" is accepted, "\r\r\n" fails
    // at index 0 for its CR and "\n\r" fails there for its LF.
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r') {
            FUZZ_CHECK(i + 1 < body.size() && body[i + 1] == '\n', "lone CR at %zu", i);
        }
        if (body[i] == '\n') {
            FUZZ_CHECK(i > 0 && body[i - 1] == '\r', "lone LF at %zu", i);
        }
    }
}

void checkText(const PackedFidoMessage& packed, FidoText& text) {
    const std::string_view whole = packed.text;
    // The body is the half-open range from bodyFirst to bodyEnd: equal values mean no body lines,
    // and bodyEnd may equal the number of lines.
    FUZZ_CHECK(text.bodyFirst <= text.bodyEnd && text.bodyEnd <= text.lines.size(),
               "body lines %zu to %zu of %zu", text.bodyFirst, text.bodyEnd, text.lines.size());
    FUZZ_CHECK(text.plainBodySize <= text.plainBody.size(), "plain body past its storage");
    // Holds the offset of the line before. Equal offsets are allowed, falling ones are not.
    uint32_t offset = 0;
    for (const TextLine& line : text.lines) {
        // The lines are views into packed.text, not copies, so that string must stay unchanged as
        // long as the split text is in use. An empty line at the very end of the text is still
        // inside.
        FUZZ_CHECK(line.text.data() >= whole.data() &&
                       line.text.data() + line.text.size() <= whole.data() + whole.size(),
                   "a line outside the text");
        FUZZ_CHECK(line.bodyOffset >= offset && line.bodyOffset <= text.plainBodySize,
                   "line offsets out of order");
        offset = line.bodyOffset;
    }
    for (const Charset charset :
         {Charset::Cp437, Charset::Latin1, Charset::Cp1252, Charset::Utf8, Charset::Other}) {
        // Storage and converter are new for each character set, so nothing left from one
        // conversion can hide a mistake in the next.
        std::string storage;
        CharsetConverter converter;
        const std::string_view body = fidoBodyBytes(text, charset, converter, storage);
        FUZZ_CHECK(!hasControlBytesButTabCrLf(body), "control byte in a body");
        checkLineEnds(body);
        // Leaves room for each byte to become two, as a lone CR must to satisfy checkLineEnds: 10
        // bytes of text may give a body of 20 at most.
        FUZZ_CHECK(body.size() <= 2 * whole.size(), "body of %zu bytes from %zu", body.size(),
                   whole.size());
    }
}

void checkIds(const PackedFidoMessage& packed, const FidoText& text, const FidoAddress& sender) {
    const NoMsgIdFields fields{text.areaTag,   packed.fromName, sender,     packed.toName,
                               packed.subject, packed.dateText, packed.text};
    // A MID is demanded of each message, whatever its MSGID line holds, and the other header
    // fields and the text are handed over for it. The BEZ below may be missing and is checked just
    // when there is one.
    const std::optional<std::string> mid =
        convertFtnId(findKludge(text, "MSGID"), IdKind::Mid, fields);
    FUZZ_CHECK(mid && mid->size() <= MaxZcId, "MID of %zu characters", mid ? mid->size() : 0);
    FUZZ_CHECK(isValidZcId(*mid), "MID %s is no ZConnect id", mid->c_str());
    if (const auto bez = convertFtnId(findKludge(text, "REPLY"), IdKind::Bez, fields)) {
        FUZZ_CHECK(isValidZcId(*bez), "BEZ %s is no ZConnect id", bez->c_str());
    }
}

// The split comes first because the character set, the addresses, the ids and the board all draw
// on its result. The sender address is worked out next, as the ids, the sender name and the
// recipient need it.
void checkMessage(PackedFidoMessage& packed, const PacketInfo& info) {
    FUZZ_CHECK(packed.toName.size() <= 35 && packed.fromName.size() <= 35 &&
                   packed.subject.size() <= 71 && packed.dateText.size() <= 20,
               "a field beyond its limit");
    // textLength may exceed the size of the text held here, but never the other way round.
    FUZZ_CHECK(packed.text.size() <= MaxFidoText && packed.text.size() <= packed.textLength,
               "text of %zu bytes", packed.text.size());
    FidoText text;
    splitFidoText(packed.text, text);
    checkText(packed, text);
    const CharsetChoice charset = chooseCharset(text.kludges);
    std::string converted;
    CharsetConverter converter;
    converter.convert(packed.subject, charset.charset, converted);
    FUZZ_CHECK(converted.size() <= packed.subject.size(), "conversion grew the subject");
    const FidoAddress sender = fidoOriginAddress(packed, info, text);
    // The result is dropped; the call is made to run the address search over arbitrary input.
    fidoDestinationAddress(packed, info, text);
    checkIds(packed, text, sender);
    // The date field is arbitrary bytes, so even one that makes no sense as a date must lead to an
    // EDA within these lengths.
    const std::string eda = makeEda(parseFidoDate(packed.dateText), findKludge(text, "TZUTC"));
    FUZZ_CHECK(eda.size() >= 17 && eda.size() <= 24, "EDA %s", eda.c_str());
    std::string abs;
    // A sender may be refused, and then abs is not looked at. A CR in it would end the header line
    // early in the ZConnect buffer.
    if (convertFidoSender(packed.fromName, sender, abs)) {
        FUZZ_CHECK(abs.find('@') != std::string::npos && abs.find('\r') == std::string::npos,
                   "sender %s", abs.c_str());
    }
    std::string board;
    // Echomail goes to a board and netmail to a recipient, so a message takes at most one of the
    // two conversions. An area tag that is refused is no failure.
    if (text.isEchomail && convertAreaTag(text.areaTag, board)) {
        FUZZ_CHECK(!board.empty() && board[0] == '/', "board %s", board.c_str());
    }
    std::string recipient;
    if (!text.isEchomail && convertFidoRecipient(packed.toName, sender, text, recipient) ==
                                RecipientResult::Converted) {
        FUZZ_CHECK(recipient.find('@') != std::string::npos, "recipient %s", recipient.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    // The gateway is set up once for all inputs, because an input supplies nothing but the packet.
    setUpGateway();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(PacketName, fuzz::asText(data, size));
    platform::InputFile packet;
    FUZZ_CHECK(packet.open(PacketName), "cannot open the packet");
    PacketInfo info;
    if (readPacketHeader(packet, info) == PacketHeaderResult::NotAPacket) {
        // A refusal is right just for fewer than 58 bytes or a type other than 2, stored low byte
        // first at offset 18. A file of 58 bytes with 02 00 there must be accepted. The size is
        // tested first so that data[18] is not read from a shorter input.
        FUZZ_CHECK(size < 58 || data[18] != 2 || data[19] != 0, "a packet refused");
        return 0;
    }
    // The verdict is ignored: the messages are read even when this check would turn the packet
    // away, so more inputs reach the code behind it.
    checkPacketHeader(info);
    PackedFidoMessage message;
    for (int i = 0; i < MessageLimit; ++i) {
        // Kept to prove that the reader moves on: a message that starts at offset 58 must leave
        // the position at 93 or later.
        const uint64_t before = packet.position();
        // Whatever other result comes back, the loop ends without a failure, since a damaged or
        // cut-off packet is ordinary input here.
        if (readPackedMessage(packet, message) != PackedMessageResult::MessageRead) {
            break;
        }
        FUZZ_CHECK(packet.position() > before + 34, "a message of no bytes");
        checkMessage(message, info);
    }
    return 0;
}
