// make_packet: writes the Fido packet of one benchmark shape for Brisolt, from the packet partner
// 2:240/1 to the test gateway 2:240/5. The bytes are the same on every machine.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "bench/bench_text.h"
#include "gateway/packet_layout.h"
#include "platform/buffered_file.h"
#include "platform/byte_order.h"
#include "platform/file.h"
#include "platform/text_format.h"

namespace {

constexpr uint32_t MiB = 1024 * 1024;

// Echomail as tossers pass it on; netmail to a user of the gateway with the kludges of a point
// or another zone; echomail in UTF-8 whose body is one run of characters code page 437 lacks.
enum class Kind { Echomail, Netmail, Foreign };

struct Shape {
    const char* name;
    uint32_t messages;
    uint32_t minBody;
    uint32_t maxBody;
    Kind kind = Kind::Echomail;
};

constexpr Shape Shapes[] = {
    {"small", 200000, 500, 3000},
    {"large", 200, MiB - 1024, MiB - 1024},   // the text of 1 MB within the limit
    {"large2", 400, MiB - 1024, MiB - 1024},  // the large shape doubled: memory must not grow
    {"1k", 300000, 1024, 1024},
    {"netmail", 500000, 300, 500, Kind::Netmail},
    {"foreign", 200, MiB - 1024, MiB - 1024, Kind::Foreign},
};

// Areas of the test gateway's area list, under its board prefix, and full board names.
const char* const Areas[] = {"FLEA.GER",  "KESTRUNE.TEST",   "TECH.GER",
                             "LINUX.GER", "PROGRAMMING.GER", "/Z-NETZ/TEST"};

struct Author {
    const char* name;
    uint16_t net;
    uint16_t node;
    uint16_t point;
};

const Author Authors[] = {
    {"Erna Schulz", 240, 7, 0},   {"Otto Punkt", 240, 12, 3}, {"J\x81rgen M\x81ller", 241, 4, 0},
    {"John Smith", 5020, 100, 0}, {"Klaus", 240, 7, 2},
};

const char* const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const Zones[] = {"0100", "0200", "-0500", "0000"};
// A CHRS kludge stands in three of ten messages; half of them name the gateway's own set.
struct CharsetKludge {
    const char* value;
    bool utf8;
};
const CharsetKludge Charsets[] = {
    {"CP437 2", false}, {"CP437 2", false},   {"IBMPC 2", false},   {"CP437 2", false},
    {"IBMPC 2", false}, {"LATIN-1 2", false}, {"LATIN-1 2", false}, {"LATIN-1 2", false},
    {"UTF-8 4", true},  {"UTF-8 4", true},
};

// The code page 437 letters of the words in UTF-8, for the messages that say they are UTF-8.
std::string asUtf8(std::string_view cp437) {
    std::string utf8;
    for (char c : cp437) {
        switch (static_cast<unsigned char>(c)) {
            case 0x81:
                utf8 += "\xC3\xBC";
                break;
            case 0x84:
                utf8 += "\xC3\xA4";
                break;
            case 0x94:
                utf8 += "\xC3\xB6";
                break;
            case 0xE1:
                utf8 += "\xC3\x9F";
                break;
            default:
                utf8 += c;
        }
    }
    return utf8;
}

std::string header() {
    uint8_t bytes[PacketHeader::Size] = {};
    platform::put16le(bytes, PacketHeader::OrigNode, 1);
    platform::put16le(bytes, PacketHeader::DestNode, 5);
    platform::put16le(bytes, PacketHeader::PacketType, PacketHeader::Type2);
    platform::put16le(bytes, PacketHeader::OrigNet, 240);
    platform::put16le(bytes, PacketHeader::DestNet, 240);
    std::string_view password = "geheim";
    for (size_t i = 0; i < password.size(); ++i) {
        bytes[PacketHeader::Password + i] = static_cast<uint8_t>(password[i]);
    }
    platform::put16le(bytes, PacketHeader::QmOrigZone, 2);
    platform::put16le(bytes, PacketHeader::QmDestZone, 2);
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}

std::string addressText(const Author& author) {
    std::string text = platform::formatText("2:%u/%u", author.net, author.node);
    if (author.point != 0) {
        text += platform::formatText(".%u", author.point);
    }
    return text;
}

std::string dateText(Random& random) {
    return platform::formatText("%02u %s %02u  %02u:%02u:%02u", random.between(1, 28),
                                random.pick(Months), random.below(100), random.below(24),
                                random.below(60), random.below(60));
}

// The text of one echomail: AREA line, kludges, body lines and a tosser's trailer.
std::string messageText(Random& random, const Shape& shape, const Author& author, uint32_t number) {
    const std::string origin = addressText(author);
    std::string text = platform::formatText("AREA:%s\r", random.pick(Areas));
    text += platform::formatText("\x01MSGID: %s %08x\r", origin.c_str(), number);
    if (random.chance(30)) {
        text += platform::formatText("\x01REPLY: 2:240/7 %08x\r", number / 2);
    }
    if (random.chance(50)) {
        text += "\x01PID: GoldED+ 1.1.5\r";
    }
    if (random.chance(50)) {
        text += platform::formatText("\x01TZUTC: %s\r", random.pick(Zones));
    }
    const CharsetKludge* charset = random.chance(30) ? &random.pick(Charsets) : nullptr;
    if (charset != nullptr) {
        text += platform::formatText(
            "\x01"
            "CHRS: %s\r",
            charset->value);
    }
    // The body has its length as written, whatever the set: a UTF-8 line is longer.
    const uint32_t length = random.between(shape.minBody, shape.maxBody);
    const bool utf8 = charset != nullptr && charset->utf8;
    std::string line;
    for (size_t body = 0; body < length;) {
        line.clear();
        appendTextLine(random, line, "\r");
        const std::string written = utf8 ? asUtf8(line) : line;
        text += written;
        body += written.size();
    }
    text += platform::formatText("--- GoldED+/LNX 1.1.5\r * Origin: Benchmark Box (%s)\r",
                                 origin.c_str());
    text += "SEEN-BY: 240/1 5 7 12 241/4 5020/100\r\x01PATH: 240/7 1\r";
    return text;
}

// Characters without a code page 437 byte, in UTF-8: euro sign, CJK, Cyrillic, an emoji.
const char* const Foreign[] = {"\xE2\x82\xAC", "\xE4\xB8\xAD", "\xD0\x96", "\xF0\x9F\x98\x80"};

// One echomail whose body is a single line of characters that code page 437 lacks.
std::string foreignText(Random& random, const Shape& shape, const Author& author, uint32_t number) {
    const std::string origin = addressText(author);
    std::string text = platform::formatText("AREA:%s\r", random.pick(Areas));
    text += platform::formatText(
        "\x01MSGID: %s %08x\r\x01"
        "CHRS: UTF-8 4\r",
        origin.c_str(), number);
    const size_t start = text.size();
    while (text.size() - start < shape.minBody) {
        text += random.pick(Foreign);
    }
    text += platform::formatText("\r--- GoldED+/LNX 1.1.5\r * Origin: Benchmark Box (%s)\r",
                                 origin.c_str());
    return text + "SEEN-BY: 240/1 5 7 12 241/4 5020/100\r\x01PATH: 240/7 1\r";
}

// One short netmail to a user of the gateway: INTL, FMPT for a point, MSGID, REPLY, a few lines.
std::string netmailText(Random& random, const Shape& shape, const Author& author, uint32_t number) {
    std::string text = platform::formatText("\x01INTL 2:240/5 2:%u/%u\r", author.net, author.node);
    if (author.point != 0) {
        text += platform::formatText(
            "\x01"
            "FMPT %u\r",
            author.point);
    }
    text += platform::formatText("\x01MSGID: %s %08x\r", addressText(author).c_str(), number);
    text += platform::formatText("\x01REPLY: 2:240/5 %08x\r", number / 2);
    text += "\x01PID: GoldED+ 1.1.5\r";
    const uint32_t length = random.between(shape.minBody, shape.maxBody);
    const size_t start = text.size();
    while (text.size() - start < length) {
        appendTextLine(random, text, "\r");
    }
    return text;
}

// The packed message from `net`/`node` to the gateway: its fixed header, the names, the subject
// and the text. `to` and `text` give the to-name and the text; the random numbers are drawn in
// the order date, to-name, subject, text.
template <typename To, typename Text>
std::string packedFields(Random& random, const Author& author, uint16_t net, uint16_t node,
                         uint32_t number, To to, Text text) {
    uint8_t fixed[PackedMessage::Size] = {};
    platform::put16le(fixed, PackedMessage::Type, PackedMessage::Type2);
    platform::put16le(fixed, PackedMessage::OrigNode, node);
    platform::put16le(fixed, PackedMessage::DestNode, 5);
    platform::put16le(fixed, PackedMessage::OrigNet, net);
    platform::put16le(fixed, PackedMessage::DestNet, 240);
    const std::string date = dateText(random);
    std::copy(date.begin(), date.end(), fixed + PackedMessage::DateTime);
    std::string out(reinterpret_cast<const char*>(fixed), sizeof fixed);
    out += to();
    out += '\0';
    out += author.name;
    out += '\0';
    out += platform::formatText(random.chance(20) ? "Re: Benchmark %u" : "Benchmark %u", number);
    out += '\0';
    out += text();
    out += '\0';
    return out;
}

std::string packedMessage(Random& random, const Shape& shape, uint32_t number) {
    const Author& author = random.pick(Authors);
    switch (shape.kind) {
        case Kind::Netmail:
            return packedFields(
                random, author, author.net, author.node, number, [] { return "Hugo Hase"; },
                [&] { return netmailText(random, shape, author, number); });
        case Kind::Foreign:
            return packedFields(
                random, author, 240, 1, number, [] { return "All"; },
                [&] { return foreignText(random, shape, author, number); });
        case Kind::Echomail:
            break;
    }
    // Echomail comes from the packet partner; the origin line names the author.
    return packedFields(
        random, author, 240, 1, number, [&] { return random.chance(80) ? "All" : "Erna Schulz"; },
        [&] { return messageText(random, shape, author, number); });
}

}  // namespace

// make_packet SHAPE FILE: writes the packet and prints its number of messages.
int main(int argc, char** argv) {
    return generatorMain(argc, argv, "make_packet", "small|large|large2|1k|netmail|foreign", Shapes,
                         [](platform::OutputFile& out, Random& random, const Shape& shape) {
                             out.write(header());
                             for (uint32_t number = 1; number <= shape.messages; ++number) {
                                 out.write(packedMessage(random, shape, number));
                             }
                             out.write("\0\0", 2);
                         });
}
