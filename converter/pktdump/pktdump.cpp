// pktdump: shows what a Fido packet holds, its header and every packed message with its
// kludge lines and text, so that an operator can see what a run produced.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "converter/shared/packet_layout.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/program_info.h"
#include "platform/text_format.h"

namespace {

using platform::ConsoleStream;

constexpr char Usage[] =
    "usage: pktdump PACKET...\n"
    "Shows the header and every message (kludges and text) of each Fido packet in turn.\n";

void say(const std::string& text) {
    platform::writeConsole(ConsoleStream::Out, text + "\n");
}

// A cursor over the packet bytes.
struct Reader {
    const std::string& bytes;
    size_t at = 0;

    size_t left() const { return bytes.size() - at; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes.data()) + at; }

    // The NUL-terminated string at the cursor; false when the packet ends before its NUL.
    bool string(std::string& out) {
        const size_t nul = bytes.find('\0', at);
        if (nul == std::string::npos) {
            return false;
        }
        out = bytes.substr(at, nul - at);
        at = nul + 1;
        return true;
    }
};

void showHeader(const uint8_t* h) {
    const uint16_t capability = platform::get16le(h, PacketHeader::Capability);
    const bool type2Plus = capability == PacketHeader::Capability2Plus &&
                           h[PacketHeader::CapabilityCopy] == 0 &&
                           h[PacketHeader::CapabilityCopy + 1] == 1;
    const size_t origZone = type2Plus ? PacketHeader::OrigZone : PacketHeader::QmOrigZone;
    const size_t destZone = type2Plus ? PacketHeader::DestZone : PacketHeader::QmDestZone;
    say(platform::formatText("packet type %u%s", platform::get16le(h, PacketHeader::PacketType),
                             type2Plus ? " (2+ header)" : ""));
    say(platform::formatText(
        "from %u:%u/%u.%u to %u:%u/%u.%u", platform::get16le(h, origZone),
        platform::get16le(h, PacketHeader::OrigNet), platform::get16le(h, PacketHeader::OrigNode),
        platform::get16le(h, PacketHeader::OrigPoint), platform::get16le(h, destZone),
        platform::get16le(h, PacketHeader::DestNet), platform::get16le(h, PacketHeader::DestNode),
        platform::get16le(h, PacketHeader::DestPoint)));
    bool dated = false;
    for (size_t field = 0; field < 6; ++field) {
        dated = dated || platform::get16le(h, PacketHeader::Year + 2 * field) != 0;
    }
    say(!dated ? std::string("date not set")
               : platform::formatText("date %04u-%02u-%02u %02u:%02u:%02u",
                                      platform::get16le(h, PacketHeader::Year),
                                      platform::get16le(h, PacketHeader::Year + 2) + 1u,
                                      platform::get16le(h, PacketHeader::Year + 4),
                                      platform::get16le(h, PacketHeader::Year + 6),
                                      platform::get16le(h, PacketHeader::Year + 8),
                                      platform::get16le(h, PacketHeader::Year + 10)));
    // The password is a secret of the link: show only whether one is set and its length.
    size_t passwordLength = 0;
    while (passwordLength < PacketHeader::PasswordSize &&
           h[PacketHeader::Password + passwordLength] != 0) {
        ++passwordLength;
    }
    say(passwordLength == 0
            ? std::string("password none")
            : platform::formatText("password set (%zu characters)", passwordLength));
}

// Prints the message text: the AREA line of echomail, kludge lines marked ^A, and every text
// line prefixed with "| ".
void showText(const std::string& text) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\r', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        if (!line.empty() && line[0] == '\n') {
            line.erase(0, 1);
        }
        if (!line.empty() && line[0] == '\x01') {
            say("  ^A" + line.substr(1));
        } else if (start == 0 && line.compare(0, 5, "AREA:") == 0) {
            say("  area " + line.substr(5));
        } else {
            say("  | " + line);
        }
        start = end + 1;
    }
}

bool showMessage(Reader& reader, unsigned number) {
    if (reader.left() < PackedMessage::Size) {
        say("error: packet ends inside a message header");
        return false;
    }
    const uint8_t* m = reader.data();
    const std::string date(reinterpret_cast<const char*>(m + PackedMessage::DateTime),
                           PackedMessage::DateTimeSize);
    reader.at += PackedMessage::Size;
    std::string to, from, subject, text;
    if (!reader.string(to) || !reader.string(from) || !reader.string(subject) ||
        !reader.string(text)) {
        say("error: packet ends inside a message");
        return false;
    }
    say(platform::formatText("message %u", number));
    say(platform::formatText("  from %u/%u \"%s\"", platform::get16le(m, PackedMessage::OrigNet),
                             platform::get16le(m, PackedMessage::OrigNode), from.c_str()));
    say(platform::formatText("  to   %u/%u \"%s\"", platform::get16le(m, PackedMessage::DestNet),
                             platform::get16le(m, PackedMessage::DestNode), to.c_str()));
    say(platform::formatText("  attribute %04x, date \"%s\"",
                             platform::get16le(m, PackedMessage::Attribute), date.c_str()));
    say("  subject \"" + subject + "\"");
    showText(text);
    return true;
}

int dumpPacket(const std::string& path) {
    std::string bytes;
    if (!platform::readWholeFile(path, bytes)) {
        platform::printConsole(ConsoleStream::Err, "pktdump: cannot read %s\n", path.c_str());
        return 1;
    }
    if (bytes.size() < PacketHeader::Size) {
        say("error: shorter than a packet header");
        return 1;
    }
    Reader reader{bytes, PacketHeader::Size};
    showHeader(reader.data() - PacketHeader::Size);
    for (unsigned number = 1;; ++number) {
        if (reader.left() < 2) {
            say("error: no end marker");
            return 1;
        }
        const uint16_t type = platform::get16le(reader.data(), 0);
        if (type == 0) {
            say(platform::formatText("end of packet, %u messages", number - 1));
            return 0;
        }
        if (type != PackedMessage::Type2) {
            say(platform::formatText("error: unknown message type %u", type));
            return 1;
        }
        if (!showMessage(reader, number)) {
            return 1;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("pktdump");
        return 0;
    }
    if (argc < 2 || platform::asksForHelp(argc, argv)) {
        platform::writeConsole(argc < 2 ? ConsoleStream::Err : ConsoleStream::Out, Usage);
        return argc < 2 ? 2 : 0;
    }
    int result = 0;
    for (int i = 1; i < argc; ++i) {
        if (argc > 2) {
            say(platform::formatText("%s==> %s <==", i > 1 ? "\n" : "", argv[i]));
        }
        result = std::max(result, dumpPacket(argv[i]));
    }
    return result;
}
