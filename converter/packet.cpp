// The Fido packet writer.
#include "converter/packet.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "converter/packet_body.h"
#include "gateway/config.h"
#include "gateway/letter_case.h"
#include "gateway/packet_layout.h"
#include "gateway/text.h"
#include "platform/ascii_case.h"
#include "platform/byte_order.h"
#include "platform/clock.h"
#include "platform/number_text.h"
#include "platform/path.h"
#include "platform/text_format.h"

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

bool hasPoint(const FidoAddress& address) {
    return address.point != ADDR_UNSET;
}

// A NUL-terminated packet string, cut to the field's limit.
void writeString(platform::OutputFile& packet, std::string_view text, size_t limit) {
    packet.write(untilNul(prefixOf(text, limit)));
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

// The date text of a local time into the packed message's field, cut to its length; answers the
// number of characters.
size_t fidoDateText(const std::tm& local, char (&text)[PackedMessage::DateTimeSize]) {
    if (twoDigitFidoDate(local, text)) {
        return FidoDateLength;
    }
    const std::string wide = formatFidoDate(local);
    const size_t length = std::min(wide.size(), PackedMessage::DateTimeSize - 1);
    std::copy_n(wide.begin(), length, text);
    return length;
}

// The local time of the message's date, and the offset from UTC under which it shows the date.
std::tm shownDate(const FidoMessage& message, int32_t& utcOffset) {
    // A zero day of month marks a local time that the routing step has not given.
    if (message.dateWrittenLocal.tm_mday != 0) {
        utcOffset = message.utcOffset;
        return message.dateWrittenLocal;
    }
    const std::tm local = platform::toLocalTime(message.dateWritten);
    utcOffset = static_cast<int32_t>((platform::fromUtcTime(local) - message.dateWritten) / 60);
    return local;
}

void writeMessageHeader(platform::OutputFile& packet, const FidoMessage& message,
                        const std::tm& local) {
    const FidoAddress& own = gatewayConfig.mainAddress();
    std::array<uint8_t, PackedMessage::Size> header{};
    platform::put16le(header.data(), PackedMessage::Type, PackedMessage::Type2);
    platform::put16le(header.data(), PackedMessage::OrigNode, own.node);
    platform::put16le(header.data(), PackedMessage::DestNode, message.dest.node);
    platform::put16le(header.data(), PackedMessage::OrigNet, own.net);
    platform::put16le(header.data(), PackedMessage::DestNet, message.dest.net);
    platform::put16le(header.data(), PackedMessage::Attribute, message.attribute);
    char date[PackedMessage::DateTimeSize];
    const size_t dateLength = fidoDateText(local, date);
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

// Writes the text as lowerCaseCp437 would turn it.
void writeLowerCase(platform::OutputFile& packet, std::string_view text) {
    while (!text.empty()) {
        const size_t chunk = std::min(text.size(), platform::OutputFile::BufferSize);
        char* room = packet.reserve(chunk);
        for (size_t i = 0; i < chunk; ++i) {
            room[i] = lowerCaseCp437(text[i]);
        }
        packet.commit(chunk);
        text.remove_prefix(chunk);
    }
}

void writeReplyKludges(platform::OutputFile& packet, const FidoMessage& message,
                       const OwnAddressTexts& own) {
    const std::string_view fromName = untilNul(message.fromName);
    writeKludge(packet, "REPLYTO: ", own.numbers, ' ', fromName);
    // The reply address: the ZConnect sender in lower case, cut at its first blank.
    const std::string_view replyAddress = message.replyAddress;
    const std::string_view address = replyAddress.substr(0, replyAddress.find(' '));
    writePieces(packet, "\x01REPLYADDR: ");
    writeLowerCase(packet, address);
    writePieces(packet, '\r');
    if (platform::equalIgnoringCase(message.fromName, "UUCP")) {
        writePieces(packet, "From: ");
        writeLowerCase(packet, address);
        writePieces(packet, "\r\n\r\n");
    }
}

// The TZUTC kludge, as formatTzutc gives its value, written straight into the packet.
void writeTzutc(platform::OutputFile& packet, int32_t utcOffset) {
    const int32_t minutes = utcOffset < 0 ? -utcOffset : utcOffset;
    if (minutes >= 100 * 60) {
        writeKludge(packet, "TZUTC: ", formatTzutc(utcOffset));
        return;
    }
    char text[16];
    std::memcpy(text, "\x01TZUTC: ", 8);
    size_t length = 8;
    if (utcOffset < 0) {
        text[length++] = '-';
    }
    putTwoDigits(text + length, unsigned(minutes / 60));
    putTwoDigits(text + length + 2, unsigned(minutes % 60));
    length += 4;
    text[length++] = '\r';
    packet.write(text, length);
}

// Everything in front of the body: addressing, ids, program id and reply kludges.
void writeTextStart(platform::OutputFile& packet, const FidoMessage& message,
                    const OwnAddressTexts& own, int32_t utcOffset) {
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
    if (!gatewayConfig.chrs.empty()) {
        writeKludge(packet, "CHRS: ", gatewayConfig.chrs, " 2");
    }
    writeTzutc(packet, utcOffset);
    if (!message.replyAddress.empty()) {
        writeReplyKludges(packet, message, own);
    }
}

// The name a receiving decoder creates: only the last path component, so that a buffer cannot
// make it write outside its directory, and without control bytes, which the begin line must not
// carry to a decoder or a terminal. What names no file there becomes "binaer.zer".
std::string uuencodedFileName(const std::string& fileName) {
    std::string_view base = platform::baseName(fileName);
    const size_t drive = base.rfind(':');
    if (drive != std::string_view::npos) {
        base = base.substr(drive + 1);
    }
    std::string name;
    for (char c : base) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            name += c;
        }
    }
    if (name.empty() || name == "." || name == "..") {
        return "binaer.zer";
    }
    return name;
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
    writePieces(packet, "\r\nbegin 644 ", uuencodedFileName(message.fileName), "\r\n");
    uuencodeBody(input, packet, message.bodyLength - comment);
    packet.write("end\r\n");
}

void writeEchomailTrailer(platform::OutputFile& packet, const FidoMessage& message,
                          const OwnAddressTexts& own) {
    const std::string& origin =
        message.originText.empty() ? gatewayConfig.origin : message.originText;
    writePieces(packet, "\r--- ORLIVAN\r * Origin: ", origin, own.originEnd);
}

// One packed message around its body, which `writeBody()` writes.
template <typename WriteBody>
void writeMessage(platform::OutputFile& packet, const FidoMessage& message,
                  const OwnAddressTexts& own, WriteBody writeBody) {
    int32_t utcOffset = 0;
    const std::tm local = shownDate(message, utcOffset);
    writeMessageHeader(packet, message, local);
    writeTextStart(packet, message, own, utcOffset);
    writeBody();
    if (!message.areaTag.empty()) {
        writeEchomailTrailer(packet, message, own);
    }
    packet.put('\0');
}

}  // namespace

OwnAddressTexts makeOwnAddressTexts(const FidoAddress& own) {
    OwnAddressTexts texts;
    appendFidoAddressNumbers(texts.numbers, own);
    texts.originEnd = " (" + formatFidoAddress(own) + ")\r";
    // A point's SEEN-BY would name its boss node, whose tosser would then never get the message.
    if (!hasPoint(own)) {
        texts.originEnd += "SEEN-BY: ";
        platform::appendDecimal(texts.originEnd, own.net);
        texts.originEnd += '/';
        platform::appendDecimal(texts.originEnd, own.node);
        texts.originEnd += '\r';
        // The originating system heads the path, so that the gateway knows its own echomail
        // when a tosser sends it back.
        texts.originEnd += "\x01PATH: ";
        platform::appendDecimal(texts.originEnd, own.net);
        texts.originEnd += '/';
        platform::appendDecimal(texts.originEnd, own.node);
        texts.originEnd += '\r';
    }
    return texts;
}

namespace {

// The creation time in the header: local time, the month counted from 0.
void putPacketDate(std::array<uint8_t, PacketHeader::Size>& header, int64_t created) {
    const std::tm local = platform::toLocalTime(created);
    const int fields[] = {local.tm_year + 1900, local.tm_mon, local.tm_mday,
                          local.tm_hour,        local.tm_min, local.tm_sec};
    for (size_t i = 0; i < std::size(fields); ++i) {
        platform::put16le(header.data(), PacketHeader::Year + 2 * i,
                          static_cast<uint16_t>(fields[i]));
    }
}

}  // namespace

void writePacketHeader(platform::OutputFile& packet) {
    writePacketHeader(packet, platform::currentTime());
}

void writePacketHeader(platform::OutputFile& packet, int64_t created) {
    const GatewayConfig& config = gatewayConfig;
    std::array<uint8_t, PacketHeader::Size> header{};
    platform::put16le(header.data(), PacketHeader::OrigNode, config.packetabs.node);
    platform::put16le(header.data(), PacketHeader::DestNode, config.packetemp.node);
    platform::put16le(header.data(), PacketHeader::PacketType, PacketHeader::Type2);
    platform::put16le(header.data(), PacketHeader::OrigNet, config.packetabs.net);
    platform::put16le(header.data(), PacketHeader::DestNet, config.packetemp.net);
    std::copy_n(config.packetpw.begin(),
                std::min(config.packetpw.size(), PacketHeader::PasswordSize),
                header.begin() + PacketHeader::Password);
    platform::put16le(header.data(), PacketHeader::QmOrigZone, config.packetabs.zone);
    platform::put16le(header.data(), PacketHeader::QmDestZone, config.packetemp.zone);
    putPacketDate(header, created);
    if (config.specialpacket) {
        header[PacketHeader::CapabilityCopy + 1] = PacketHeader::Capability2Plus;
        header[PacketHeader::MinorRevision] = PacketHeader::MinorRevision2Plus;
        platform::put16le(header.data(), PacketHeader::Capability, PacketHeader::Capability2Plus);
        platform::put16le(header.data(), PacketHeader::OrigZone, config.packetabs.zone);
        platform::put16le(header.data(), PacketHeader::DestZone, config.packetemp.zone);
    }
    platform::put16le(header.data(), PacketHeader::OrigPoint, pointOrZero(config.packetabs));
    platform::put16le(header.data(), PacketHeader::DestPoint, pointOrZero(config.packetemp));
    packet.write(header.data(), header.size());
}

void writeFidoMessage(platform::InputFile& input, platform::OutputFile& packet,
                      const FidoMessage& message, const OwnAddressTexts& own) {
    writeMessage(packet, message, own, [&] { writeBody(input, packet, message); });
}

void writeFidoMessage(std::string_view keptBody, platform::OutputFile& packet,
                      const FidoMessage& message, const OwnAddressTexts& own) {
    writeMessage(packet, message, own, [&] { packet.write(keptBody); });
}

void writePacketEnd(platform::OutputFile& packet) {
    packet.write("\0\0", 2);
}

std::string formatFidoDate(int64_t time) {
    return formatFidoDate(platform::toLocalTime(time));
}

std::string formatFidoDate(const std::tm& local) {
    char text[PackedMessage::DateTimeSize];
    if (twoDigitFidoDate(local, text)) {
        return std::string(text, FidoDateLength);
    }
    return platform::formatText("%02u %s %02u  %02u:%02u:%02u", unsigned(local.tm_mday),
                                MonthNames[std::clamp(local.tm_mon, 0, 11)],
                                unsigned(local.tm_year % 100), unsigned(local.tm_hour),
                                unsigned(local.tm_min), unsigned(local.tm_sec));
}

std::string formatTzutc(int32_t utcOffset) {
    const int32_t minutes = utcOffset < 0 ? -utcOffset : utcOffset;
    return platform::formatText("%s%02d%02d", utcOffset < 0 ? "-" : "", int(minutes / 60),
                                int(minutes % 60));
}
