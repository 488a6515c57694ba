// Fuzzes a whole converter run over an arbitrary buffer, with the test gateway's configuration
// and lists and with a variant that switches on every flag that changes the conversion. After
// each run the packet and the reply buffer are read back and checked for their structure.
#include <unistd.h>

#include <string>
#include <string_view>

#include "converter/run.h"
#include "converter/zconnect.h"
#include "fuzz/fuzz_support.h"
#include "gateway/packet_layout.h"
#include "platform/buffered_file.h"
#include "platform/byte_order.h"

namespace {

constexpr const char* BufferName = "buffer.zer";
constexpr const char* PacketDirectory = "fidoout";
constexpr const char* ReplyPath = "zcout/puffer.prv";

// Added behind the test gateway's settings: a point as main address, every conversion flag, and
// remappings of each kind (the last one read with nopoints on).
constexpr const char* VariantSettings =
    "ZCBoxAddress = 2:240/5.1\r\n"
    "Flags = areafixhack\r\n"
    "Flags = convertdot\r\n"
    "Flags = splitting\r\n"
    "Flags = specialpacket\r\n"
    "map = p3.f5.n240.z2 punkt.zer\r\n"
    "map = n241.z2 netz.zer\r\n"
    "map = z3 zone.zer\r\n"
    "Flags = nopoints\r\n"
    "map = f9.n240.z2 ohnepunkte.zer\r\n"
    "MaxLen = 40\r\n";

// Length of the NUL-terminated string at `pos`, which must end within `limit` bytes.
size_t packetString(std::string_view packet, size_t pos, size_t limit) {
    const size_t nul = packet.find('\0', pos);
    FUZZ_CHECK(nul != std::string_view::npos, "packet string at %zu not terminated", pos);
    FUZZ_CHECK(nul - pos <= limit, "packet string at %zu has %zu bytes", pos, nul - pos);
    return nul - pos;
}

// A packet header, packed messages that each hold their fixed part and four terminated strings
// within their limits, and the end marker as the very last bytes.
void checkPacket(std::string_view packet) {
    FUZZ_CHECK(packet.size() >= PacketHeader::Size + 2, "packet of %zu bytes", packet.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(packet.data());
    FUZZ_CHECK(platform::get16le(bytes, PacketHeader::PacketType) == PacketHeader::Type2,
               "packet type");
    size_t pos = PacketHeader::Size;
    for (;;) {
        FUZZ_CHECK(pos + 2 <= packet.size(), "packet ends inside a message type at %zu", pos);
        const uint16_t type = platform::get16le(bytes, pos);
        if (type == 0) {
            FUZZ_CHECK(pos + 2 == packet.size(), "%zu bytes behind the end marker",
                       packet.size() - pos - 2);
            return;
        }
        FUZZ_CHECK(type == PackedMessage::Type2, "message type %u at %zu", type, pos);
        FUZZ_CHECK(pos + PackedMessage::Size <= packet.size(), "short message at %zu", pos);
        FUZZ_CHECK(packet[pos + PackedMessage::DateTime + PackedMessage::DateTimeSize - 1] == 0,
                   "date field not terminated at %zu", pos);
        pos += PackedMessage::Size;
        pos += packetString(packet, pos, PackedMessage::NameLimit) + 1;
        pos += packetString(packet, pos, PackedMessage::NameLimit) + 1;
        pos += packetString(packet, pos, PackedMessage::SubjectLimit) + 1;
        pos += packetString(packet, pos, packet.size()) + 1;
    }
}

// Every answer in the reply buffer is a complete ZConnect message whose LEN ends it exactly where
// the next one (or the file) begins.
void checkReplyBuffer() {
    platform::InputFile reply;
    if (!reply.open(ReplyPath)) {
        return;
    }
    fuzz::checkZcBuffer(reply, [](const ZcHeader&) {});
}

// A run leaves exactly one finished packet and no temporary file.
void checkOutputs() {
    const std::vector<std::string> packets = fuzz::directoryEntries(PacketDirectory);
    FUZZ_CHECK(packets.size() == 1, "%zu files in the packet directory", packets.size());
    FUZZ_CHECK(packets[0] == "00000000.pkt", "packet named %s", packets[0].c_str());
    checkPacket(fuzz::readFile(std::string(PacketDirectory) + "/" + packets[0]));
    checkReplyBuffer();
}

void removeOutputs() {
    fuzz::removeDirectoryEntries(PacketDirectory);
    ::unlink(ReplyPath);
    ::unlink("orlivan.log");
    ::unlink("mid.dat");
}

void convertWith(const char* configName) {
    const int exitCode = fuzz::runWithConfig(runConverter, "orlivan", BufferName, configName);
    FUZZ_CHECK(exitCode == ExitOk || exitCode == ExitBufferDamaged || exitCode == ExitNotABuffer,
               "exit code %d", exitCode);
    if (exitCode == ExitNotABuffer) {
        // Refused before anything was created.
        FUZZ_CHECK(fuzz::directoryEntries(PacketDirectory).empty(), "a packet for a refused file");
        FUZZ_CHECK(::access("mid.dat", F_OK) != 0, "mid.dat written for a refused file");
    } else {
        checkOutputs();
    }
    removeOutputs();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    fuzz::writeTestGateway(VariantSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::writeFile(BufferName, fuzz::asText(data, size));
    for (const char* configName : fuzz::ConfigNames) {
        convertWith(configName);
    }
    return 0;
}
