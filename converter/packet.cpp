// The Fido packet writer.
#include "packet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "config.h"
#include "packet_layout.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "text.h"

namespace {

constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Two decimal digits of a number below 100.
void putTwoDigits(char* out, unsigned value) {
    out[0] = static_cast<char>('0' + value / 10);
    out[1] = static_cast<char>('0' + value % 10);
}

uint16_t pointOrZero(const FidoAddress& address) {
    return address.point == ADDR_UNSET ? 0 : address.point;
}

bool hasPoint(const FidoAddress& address) { return address.point != ADDR_UNSET; }

// A NUL-terminated packet string, cut to the field's limit.
void writeString(platform::OutputFile& packet, std::string_view text, size_t limit) {
    text = prefixOf(text, limit);
    packet.write(text.substr(0, std::min(text.size(), text.find('\0'))));
    packet.put('\0');
}

// The pieces of a kludge or trailer line: texts, characters and numbers in decimal.
void writePiece(platform::OutputFile& packet, std::string_view piece) {
    packet.write(piece);
}
template <size_t N>
void writePiece(platform::OutputFile& packet, const char (&literal)[N]) {
    packet.write(literal, N - 1);
}
void writePiece(platform::OutputFile& packet, char c) {
    packet.put(c);
}
void writePiece(platform::OutputFile& packet, uint16_t number) {
    platform::DigitBuffer digits;
    packet.write(platform::decimalDigits(number, digits));
}

template <typename... Pieces>
void writePieces(platform::OutputFile& packet, const Pieces&... pieces) {
    (writePiece(packet, pieces), ...);
}

// One kludge line: the byte 01, the pieces and CR.
template <typename... Pieces>
void writeKludge(platform::OutputFile& packet, const Pieces&... pieces) {
    writePieces(packet, '\x01', pieces..., '\r');
}

// The text up to its first NUL, as a C string would end there.
std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

constexpr size_t FidoDateLength = 19;

// The date text of a local time, "DD Mon YY  hh:mm:ss", when all its numbers have two digits as
// for every real date; false otherwise (printf then writes the wider numbers whole).
bool twoDigitFidoDate(const std::tm& local, char (&text)[PackedMessage::DateTimeSize]) {
    const unsigned day = unsigned(local.tm_mday), year = unsigned(local.tm_year % 100),
                   hour = unsigned(local.tm_hour), minute = unsigned(local.tm_min),
                   second = unsigned(local.tm_sec);
    if (std::max({day, year, hour, minute, second}) > 99) {
        return false;
    }
    std::memcpy(text, "DD Mon YY  hh:mm:ss", sizeof text);
    putTwoDigits(text, day);
    std::memcpy(text + 3, MonthNames[std::clamp(local.tm_mon, 0, 11)], 3);
    putTwoDigits(text + 7, year);
    putTwoDigits(text + 11, hour);
    putTwoDigits(text + 14, minute);
    putTwoDigits(text + 17, second);
    return true;
}

// The date text of a calendar time into the packed message's field, cut to its length; answers
// the number of characters.
size_t fidoDateText(int64_t time, char (&text)[PackedMessage::DateTimeSize]) {
    if (twoDigitFidoDate(platform::toLocalTime(time), text)) {
        return FidoDateLength;
    }
    const std::string wide = formatFidoDate(time);
    const size_t length = std::min(wide.size(), PackedMessage::DateTimeSize - 1);
    std::copy_n(wide.begin(), length, text);
    return length;
}

void writeMessageHeader(platform::OutputFile& packet, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    std::array<uint8_t, PackedMessage::Size> header{};
    put16le(header.data(), PackedMessage::Type, PackedMessage::Type2);
    put16le(header.data(), PackedMessage::OrigNode, own.node);
    put16le(header.data(), PackedMessage::DestNode, message.dest.node);
    put16le(header.data(), PackedMessage::OrigNet, own.net);
    put16le(header.data(), PackedMessage::DestNet, message.dest.net);
    put16le(header.data(), PackedMessage::Attribute, message.attribute);
    char date[PackedMessage::DateTimeSize];
    const size_t dateLength = fidoDateText(message.dateWritten, date);
    std::copy_n(date, dateLength, header.begin() + PackedMessage::DateTime);
    packet.write(header.data(), header.size());
    writeString(packet, message.toName, PackedMessage::NameLimit);
    writeString(packet, message.fromName, PackedMessage::NameLimit);
    writeString(packet, message.subject, PackedMessage::SubjectLimit);
}

// The AREA line of echomail, or the addressing kludges of netmail.
void writeAddressing(platform::OutputFile& packet, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    const FidoAddress& dest = message.dest;
    if (!message.areaTag.empty()) {
        writePieces(packet, "AREA:", message.areaTag, '\r');
        return;
    }
    if (hasPoint(dest)) {
        writeKludge(packet, "TOPT ", dest.point);
    }
    if (hasPoint(own)) {
        writeKludge(packet, "FMPT ", own.point);
    }
    // Inter-zone netmail must carry INTL, or tossers route it within the own zone.
    if (dest.zone != own.zone) {
        writeKludge(packet, "INTL ", dest.zone, ':', dest.net, '/', dest.node, ' ', own.zone, ':',
                    own.net, '/', own.node);
    }
    if (message.receiptFlag) {
        writeKludge(packet, "FLAGS: RRQ");
    }
}

// What lowerCaseCp437 makes of every byte.
constexpr std::array<char, 256> makeLowerCase() {
    std::array<char, 256> lower{};
    for (size_t i = 0; i < lower.size(); ++i) {
        lower[i] = asciiLower(static_cast<char>(i));
    }
    lower[0x8E] = '\x84';
    lower[0x99] = '\x94';
    lower[0x9A] = '\x81';
    return lower;
}
constexpr std::array<char, 256> LowerCase = makeLowerCase();

// Writes the text as lowerCaseCp437 would turn it.
void writeLowerCase(platform::OutputFile& packet, std::string_view text) {
    while (!text.empty()) {
        const size_t chunk = std::min(text.size(), platform::OutputFile::BufferSize);
        char* room = packet.reserve(chunk);
        for (size_t i = 0; i < chunk; ++i) {
            room[i] = LowerCase[static_cast<unsigned char>(text[i])];
        }
        packet.commit(chunk);
        text.remove_prefix(chunk);
    }
}

void writeReplyKludges(platform::OutputFile& packet, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    const std::string_view fromName = untilNul(message.fromName);
    if (hasPoint(own)) {
        writeKludge(packet, "REPLYTO: ", own.zone, ':', own.net, '/', own.node, '.', own.point, ' ',
                    fromName);
    } else {
        writeKludge(packet, "REPLYTO: ", own.zone, ':', own.net, '/', own.node, ' ', fromName);
    }
    // The reply address: the ZConnect sender in lower case, cut at its first blank.
    const std::string_view replyAddress = message.replyAddress;
    const std::string_view address = replyAddress.substr(0, replyAddress.find(' '));
    writePieces(packet, "\x01REPLYADDR: ");
    writeLowerCase(packet, address);
    writePieces(packet, '\r');
    if (equalIgnoringCase(message.fromName, "UUCP")) {
        writePieces(packet, "From: ");
        writeLowerCase(packet, address);
        writePieces(packet, "\r\n\r\n");
    }
}

// Everything in front of the body: addressing, ids, program id and reply kludges.
void writeTextStart(platform::OutputFile& packet, const FidoMessage& message) {
    writeAddressing(packet, message);
    if (!message.replyId.empty()) {
        writeKludge(packet, "REPLY: ", message.replyId);
    }
    if (!message.msgId.empty()) {
        writeKludge(packet, "MSGID: ", message.msgId);
    }
    if (!message.origId.empty()) {
        writeKludge(packet, "ORIGID: <", message.origId, '>');
    }
    writeKludge(packet, "PID: ORLIVAN 29.04.1996");
    if (!message.replyAddress.empty()) {
        writeReplyKludges(packet, message);
    }
}

// The name a receiving decoder creates: only the last path component, so that a buffer cannot
// make it write outside its directory.
std::string uuencodedFileName(const std::string& fileName) {
    std::string_view name = platform::baseName(fileName);
    const size_t drive = name.rfind(':');
    if (drive != std::string_view::npos) {
        name = name.substr(drive + 1);
    }
    return name.empty() ? std::string("binaer.zer") : std::string(name);
}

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
template <typename Marks>
bool noneMarked(Marks marks) {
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

// The same, testing whole blocks at once, since dropped control bytes are rare in real text.
size_t copyKeptBytes(const char* in, size_t size, char* out) {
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

// The routing step writes a message's body once for every recipient, reading it again from the
// same place. A text body that comes a second time is filtered into this copy, which then serves
// the recipients after it. Only bodies up to RepeatLimit are kept, so memory stays small.
struct RepeatedBody {
    uint64_t file = 0;  // InputFile::identity() of the body's file; 0 for none
    uint64_t start = 0;
    uint32_t count = 0;
    uint64_t end = 0;       // the input position behind the body
    bool filtered = false;  // `text` holds the kept bytes
    std::string text;
};
constexpr uint32_t RepeatLimit = 64 * 1024;
RepeatedBody lastBody;

// Appends the kept bytes of `count` body bytes to `text`, stopping at the end of the file.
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

// copyTextBody for a whole text body, from lastBody when the same body comes again.
void writeTextBody(platform::InputFile& input, platform::OutputFile& packet, uint32_t count) {
    RepeatedBody& body = lastBody;
    const bool again = body.file == input.identity() && body.start == input.position() &&
                       body.count == count && input.identity() != 0;
    if (!again) {
        body.file = count <= RepeatLimit ? input.identity() : 0;
        body.start = input.position();
        body.count = count;
        body.filtered = false;
        copyTextBody(input, packet, count);
        body.end = input.position();
        return;
    }
    if (!body.filtered) {
        body.text.clear();
        filterTextBody(input, count, body.text);
        body.filtered = true;
    }
    packet.write(body.text);
    input.seekRelative(static_cast<int64_t>(body.end) - static_cast<int64_t>(input.position()));
}

void writeBody(platform::InputFile& input, platform::OutputFile& packet,
               const FidoMessage& message) {
    if (!message.uuencoded) {
        writeTextBody(input, packet, message.bodyLength);
        return;
    }
    // A comment longer than the body is the whole body, with no binary part.
    const uint32_t comment = std::min(message.commentLength, message.bodyLength);
    if (comment != 0) {
        copyTextBody(input, packet, comment);
        packet.write("\r\n");
    }
    packet.write("\r\nbegin 644 " + uuencodedFileName(message.fileName) + "\r\n");
    uuencodeBody(input, packet, message.bodyLength - comment);
    packet.write("end\r\n");
}

void writeEchomailTrailer(platform::OutputFile& packet, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    const std::string& origin =
        message.originText.empty() ? gatewayConfig.origin : message.originText;
    writePieces(packet, "\r--- ORLIVAN\r * Origin: ", origin, " (", formatFidoAddress(own), ")\r");
    // A point's SEEN-BY would name its boss node, whose tosser would then never get the message.
    if (!hasPoint(own)) {
        writePieces(packet, "SEEN-BY: ", own.net, '/', own.node, '\r');
    }
}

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

void writePacketHeader(platform::OutputFile& packet) {
    const GatewayConfig& config = gatewayConfig;
    std::array<uint8_t, PacketHeader::Size> header{};
    put16le(header.data(), PacketHeader::OrigNode, config.packetabs.node);
    put16le(header.data(), PacketHeader::DestNode, config.packetemp.node);
    put16le(header.data(), PacketHeader::PacketType, PacketHeader::Type2);
    put16le(header.data(), PacketHeader::OrigNet, config.packetabs.net);
    put16le(header.data(), PacketHeader::DestNet, config.packetemp.net);
    std::copy_n(config.packetpw.begin(), std::min(config.packetpw.size(), PacketHeader::PasswordSize),
                header.begin() + PacketHeader::Password);
    put16le(header.data(), PacketHeader::QmOrigZone, config.packetabs.zone);
    put16le(header.data(), PacketHeader::QmDestZone, config.packetemp.zone);
    if (config.specialpacket) {
        header[PacketHeader::CapabilityCopy + 1] = PacketHeader::Capability2Plus;
        header[PacketHeader::MinorRevision] = PacketHeader::MinorRevision2Plus;
        put16le(header.data(), PacketHeader::Capability, PacketHeader::Capability2Plus);
        put16le(header.data(), PacketHeader::OrigZone, config.packetabs.zone);
        put16le(header.data(), PacketHeader::DestZone, config.packetemp.zone);
    }
    put16le(header.data(), PacketHeader::OrigPoint, pointOrZero(config.packetabs));
    put16le(header.data(), PacketHeader::DestPoint, pointOrZero(config.packetemp));
    packet.write(header.data(), header.size());
}

void writeFidoMessage(platform::InputFile& input, platform::OutputFile& packet,
                      const FidoMessage& message) {
    writeMessageHeader(packet, message);
    writeTextStart(packet, message);
    writeBody(input, packet, message);
    if (!message.areaTag.empty()) {
        writeEchomailTrailer(packet, message);
    }
    packet.put('\0');
}

void writePacketEnd(platform::OutputFile& packet) { packet.write("\0\0", 2); }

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

void lowerCaseCp437(std::string& text) {
    for (char& c : text) {
        c = LowerCase[static_cast<unsigned char>(c)];
    }
}

std::string formatFidoDate(int64_t time) {
    char text[PackedMessage::DateTimeSize];
    const std::tm local = platform::toLocalTime(time);
    if (twoDigitFidoDate(local, text)) {
        return std::string(text, FidoDateLength);
    }
    return platform::formatText("%02u %s %02u  %02u:%02u:%02u", unsigned(local.tm_mday),
                                MonthNames[std::clamp(local.tm_mon, 0, 11)],
                                unsigned(local.tm_year % 100), unsigned(local.tm_hour),
                                unsigned(local.tm_min), unsigned(local.tm_sec));
}
