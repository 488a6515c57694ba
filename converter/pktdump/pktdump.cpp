// pktdump: shows what a Fido packet holds, its header and every packed message with its
// kludge lines and text, so that an operator can see what a run produced. The packet is read
// as a stream, so that memory stays small whatever its size; only plain files are read.
#include <algorithm>
#include <string>
#include <string_view>

#include "gateway/packet_layout.h"
#include "platform/buffered_file.h"
#include "platform/byte_order.h"
#include "platform/console.h"
#include "platform/path.h"
#include "platform/program_info.h"
#include "platform/text_format.h"

namespace {

using platform::ConsoleStream;

constexpr char Usage[] =
    "usage: pktdump PACKET...\n"
    "Shows the header and every message (kludges and text) of each Fido packet in turn.\n";

void say(std::string_view text) {
    platform::writeConsole(ConsoleStream::Out, std::string(text) + "\n");
}

// The longest name or subject kept; the rest of a longer one is read and dropped.
constexpr size_t NameKept = 4096;
// The longest piece of a text line held at once; a longer line is shown in pieces.
constexpr size_t LinePiece = 64 * 1024;

// Reads the NUL-terminated string at the input, keeping at most `limit` bytes of it; false when
// the packet ends before its NUL.
bool readString(platform::InputFile& in, std::string& out, size_t limit) {
    out.clear();
    for (;;) {
        const std::string_view available = in.buffered();
        if (available.empty()) {
            return false;
        }
        const size_t nul = available.find('\0');
        const std::string_view piece = available.substr(0, nul);
        out.append(piece.substr(0, limit - std::min(limit, out.size())));
        if (nul != std::string_view::npos) {
            in.skip(nul + 1);
            return true;
        }
        in.skip(available.size());
    }
}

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

// Shows the message text as it streams in, line by line (a line ends at CR): the AREA line of
// echomail, kludge lines marked ^A, and every other line prefixed with "| ". A line feed at the
// start or the end of a line belongs to a CR LF pair and is not shown.
class TextShower {
public:
    // Takes the next bytes of the text (none of them NUL).
    void take(std::string_view bytes) {
        while (!bytes.empty()) {
            const size_t cr = bytes.find('\r');
            line_.append(bytes.substr(0, cr));
            if (cr == std::string_view::npos) {
                if (line_.size() > LinePiece) {
                    showPiece();
                }
                return;
            }
            endLine();
            bytes.remove_prefix(cr + 1);
        }
    }
    // Ends the text; a last line without CR is shown too.
    void finish() {
        if (!line_.empty() || started_) {
            endLine();
        }
    }

private:
    // The beginning of the line decides how it is shown; so does the start of the text.
    void beginLine() {
        if (!line_.empty() && line_[0] == '\n') {
            line_.erase(0, 1);
        }
        std::string_view prefix = "  | ";
        size_t marker = 0;
        if (!line_.empty() && line_[0] == '\x01') {
            prefix = "  ^A";
            marker = 1;
        } else if (first_ && line_.compare(0, 5, "AREA:") == 0) {
            prefix = "  area ";
            marker = 5;
        }
        line_.replace(0, marker, prefix);
        started_ = true;
        first_ = false;
    }
    // Shows all of a long line but its last byte, which may be the line feed of its end.
    void showPiece() {
        if (!started_) {
            beginLine();
        }
        platform::writeConsole(ConsoleStream::Out,
                               std::string_view(line_).substr(0, line_.size() - 1));
        line_.erase(0, line_.size() - 1);
    }
    void endLine() {
        if (!started_) {
            beginLine();
        }
        if (!line_.empty() && line_.back() == '\n') {
            line_.pop_back();
        }
        line_ += '\n';
        platform::writeConsole(ConsoleStream::Out, line_);
        line_.clear();
        started_ = false;
    }

    std::string line_;
    bool first_ = true;
    bool started_ = false;  // the line's beginning is shown already
};

// Streams the message text up to its NUL; false when the packet ends first.
bool showText(platform::InputFile& in) {
    TextShower shower;
    for (;;) {
        const std::string_view available = in.buffered();
        if (available.empty()) {
            shower.finish();
            return false;
        }
        const size_t nul = available.find('\0');
        shower.take(available.substr(0, nul));
        if (nul != std::string_view::npos) {
            in.skip(nul + 1);
            shower.finish();
            return true;
        }
        in.skip(available.size());
    }
}

bool showMessage(platform::InputFile& in, unsigned number) {
    uint8_t m[PackedMessage::Size];
    if (in.read(reinterpret_cast<char*>(m), sizeof m) != sizeof m) {
        say("error: packet ends inside a message header");
        return false;
    }
    const std::string date(reinterpret_cast<const char*>(m + PackedMessage::DateTime),
                           PackedMessage::DateTimeSize);
    std::string to, from, subject;
    if (!readString(in, to, NameKept) || !readString(in, from, NameKept) ||
        !readString(in, subject, NameKept)) {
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
    if (!showText(in)) {
        say("error: packet ends inside a message");
        return false;
    }
    return true;
}

int dumpPacket(const char* path) {
    platform::InputFile in;
    if (!in.openHostPath(platform::resolveCommandLinePath(path))) {
        platform::printConsole(ConsoleStream::Err, "pktdump: cannot read %s\n", path);
        return 1;
    }
    uint8_t header[PacketHeader::Size];
    if (in.read(reinterpret_cast<char*>(header), sizeof header) != sizeof header) {
        say("error: shorter than a packet header");
        return 1;
    }
    showHeader(header);
    for (unsigned number = 1;; ++number) {
        uint8_t type[2];
        if (in.read(reinterpret_cast<char*>(type), sizeof type) != sizeof type) {
            say("error: no end marker");
            return 1;
        }
        const uint16_t messageType = platform::get16le(type);
        if (messageType == 0) {
            say(platform::formatText("end of packet, %u messages", number - 1));
            return 0;
        }
        if (messageType != PackedMessage::Type2) {
            say(platform::formatText("error: unknown message type %u", messageType));
            return 1;
        }
        in.seekTo(in.position() - sizeof type);
        if (!showMessage(in, number)) {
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
