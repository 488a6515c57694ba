// The Fido packet writer.
#include "packet.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "config.h"
#include "packet_layout.h"
#include "platform/clock.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "text.h"

namespace {

constexpr const char* MonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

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

void appendKludge(std::string& text, const std::string& kludge) {
    text += '\x01';
    text += kludge;
    text += '\r';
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
    const std::string date = formatFidoDate(message.dateWritten);
    std::copy_n(date.begin(), std::min(date.size(), PackedMessage::DateTimeSize - 1),
                header.begin() + PackedMessage::DateTime);
    packet.write(header.data(), header.size());
    writeString(packet, message.toName, PackedMessage::NameLimit);
    writeString(packet, message.fromName, PackedMessage::NameLimit);
    writeString(packet, message.subject, PackedMessage::SubjectLimit);
}

// The AREA line of echomail, or the addressing kludges of netmail.
void appendAddressing(std::string& text, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    if (!message.areaTag.empty()) {
        text += "AREA:" + message.areaTag + "\r";
        return;
    }
    if (hasPoint(message.dest)) {
        appendKludge(text, platform::formatText("TOPT %u", message.dest.point));
    }
    if (hasPoint(own)) {
        appendKludge(text, platform::formatText("FMPT %u", own.point));
    }
    // Inter-zone netmail must carry INTL, or tossers route it within the own zone.
    if (message.dest.zone != own.zone) {
        appendKludge(text, platform::formatText("INTL %u:%u/%u %u:%u/%u", message.dest.zone,
                                                message.dest.net, message.dest.node, own.zone,
                                                own.net, own.node));
    }
    if (message.receiptFlag) {
        appendKludge(text, "FLAGS: RRQ");
    }
}

// The reply address: the ZConnect sender in lower case, cut at its first blank.
std::string replyAddressText(const std::string& replyAddress) {
    std::string address = replyAddress.substr(0, replyAddress.find(' '));
    lowerCaseCp437(address);
    return address;
}

void appendReplyKludges(std::string& text, const FidoMessage& message) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    if (hasPoint(own)) {
        appendKludge(text, platform::formatText("REPLYTO: %u:%u/%u.%u %s", own.zone, own.net,
                                                own.node, own.point, message.fromName.c_str()));
    } else {
        appendKludge(text, platform::formatText("REPLYTO: %u:%u/%u %s", own.zone, own.net,
                                                own.node, message.fromName.c_str()));
    }
    const std::string address = replyAddressText(message.replyAddress);
    appendKludge(text, "REPLYADDR: " + address);
    if (equalIgnoringCase(message.fromName, "UUCP")) {
        text += "From: " + address + "\r\n\r\n";
    }
}

// Everything in front of the body: addressing, ids, program id and reply kludges.
std::string messageTextStart(const FidoMessage& message) {
    std::string text;
    appendAddressing(text, message);
    if (!message.replyId.empty()) {
        appendKludge(text, "REPLY: " + message.replyId);
    }
    if (!message.msgId.empty()) {
        appendKludge(text, "MSGID: " + message.msgId);
    }
    if (!message.origId.empty()) {
        appendKludge(text, "ORIGID: <" + message.origId + ">");
    }
    appendKludge(text, "PID: ORLIVAN 29.04.1996");
    if (!message.replyAddress.empty()) {
        appendReplyKludges(text, message);
    }
    return text;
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

void writeBody(platform::InputFile& input, platform::OutputFile& packet,
               const FidoMessage& message) {
    if (!message.uuencoded) {
        copyTextBody(input, packet, message.bodyLength);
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
    std::string trailer = "\r--- ORLIVAN\r * Origin: " + origin + " (" +
                          formatFidoAddress(own) + ")\r";
    // A point's SEEN-BY would name its boss node, whose tosser would then never get the message.
    if (!hasPoint(own)) {
        trailer += platform::formatText("SEEN-BY: %u/%u\r", own.net, own.node);
    }
    packet.write(trailer);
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

// True when a plain-text copy keeps all bytes of `block`.
bool keepsAll(ByteBlock block) {
    const auto dropped = (block < 0x20) & (block != '\r') & (block != '\n');
    uint64_t halves[2];
    std::memcpy(halves, &dropped, sizeof halves);
    return (halves[0] | halves[1]) == 0;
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
    packet.write(messageTextStart(message));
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
        switch (static_cast<unsigned char>(c)) {
            case 0x8E: c = '\x84'; break;
            case 0x99: c = '\x94'; break;
            case 0x9A: c = '\x81'; break;
            default: c = asciiLower(c);
        }
    }
}

std::string formatFidoDate(int64_t time) {
    const std::tm local = platform::toLocalTime(time);
    const int month = std::clamp(local.tm_mon, 0, 11);
    return platform::formatText("%02u %s %02u  %02u:%02u:%02u", unsigned(local.tm_mday),
                                MonthNames[month], unsigned(local.tm_year % 100),
                                unsigned(local.tm_hour), unsigned(local.tm_min),
                                unsigned(local.tm_sec));
}
