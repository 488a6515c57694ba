// Fuzzes a whole Brisolt run over an arbitrary packet, with the test gateway's configuration and
// lists and with a variant that switches on the flags and map lines that change the conversion.
// An input whose first byte is FF hex stands for the messages behind a header that the gateway
// accepts, so that such runs reach the messages; every other input is the whole packet. After each
// run the buffer is read back with Orlivan's reader: every message complete, its LEN ending it
// where the next begins.
#include <string>
#include <string_view>

#include "converter/zconnect.h"
#include "fuzz/fuzz_support.h"
#include "gateway/packet_layout.h"
#include "platform/buffered_file.h"
#include "platform/byte_order.h"
#include "reverse/reverse_run.h"

namespace {

constexpr const char* PacketName = "packet.pkt";
constexpr const char* BufferDirectory = "zcout";

// Added behind the test gateway's settings: no password, the main address as a point, board
// names with "_" for ".", a map line for a net and one read with nopoints on.
constexpr const char* VariantSettings =
    "PacketPW =\r\n"
    "ZCBoxAddress = 2:240/5.1, 2:240/5\r\n"
    "Organisation =\r\n"
    "Flags = convertdot\r\n"
    "map = n241.z2 netz.zer\r\n"
    "Flags = nopoints\r\n"
    "map = f9.n240.z2 ohnepunkte.zer\r\n";

// A header from the packet partner 2:240/1 to the gateway 2:240/5 with its password.
std::string acceptedHeader() {
    uint8_t h[PacketHeader::Size] = {};
    platform::put16le(h, PacketHeader::OrigNode, 1);
    platform::put16le(h, PacketHeader::DestNode, 5);
    platform::put16le(h, PacketHeader::PacketType, 2);
    platform::put16le(h, PacketHeader::OrigNet, 240);
    platform::put16le(h, PacketHeader::DestNet, 240);
    std::memcpy(h + PacketHeader::Password, "geheim", 6);
    platform::put16le(h, PacketHeader::QmOrigZone, 2);
    platform::put16le(h, PacketHeader::QmDestZone, 2);
    return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

void checkBuffer(const std::string& path) {
    platform::InputFile buffer;
    FUZZ_CHECK(buffer.open(path), "cannot open %s", path.c_str());
    FUZZ_CHECK(buffer.size() > 0, "an empty buffer was published");
    fuzz::checkZcBuffer(buffer, [](const ZcHeader& header) {
        FUZZ_CHECK(header.emp.size() == 1, "%zu recipients", header.emp.size());
        FUZZ_CHECK(header.abs.find('@') != std::string::npos, "sender %s", header.abs.c_str());
    });
}

// A run leaves at most one buffer, never a temporary one.
void checkOutputs() {
    const std::vector<std::string> names = fuzz::directoryEntries(BufferDirectory);
    FUZZ_CHECK(names.size() <= 1, "%zu files in zcout", names.size());
    for (const std::string& name : names) {
        FUZZ_CHECK(name == "00000000.zco", "buffer named %s", name.c_str());
        checkBuffer(std::string(BufferDirectory) + "/" + name);
    }
}

void removeOutputs() {
    fuzz::removeDirectoryEntries(BufferDirectory);
    ::unlink("brisolt.log");
    ::unlink("mid.dat");
}

void convertWith(const char* configName) {
    const int exitCode =
        fuzz::runWithConfig(runReverseConverter, "brisolt", PacketName, configName);
    FUZZ_CHECK(exitCode == BrisoltOk || exitCode == BrisoltPacketDamaged ||
                   exitCode == BrisoltNotAPacket || exitCode == BrisoltNotForGate,
               "exit code %d", exitCode);
    checkOutputs();
    removeOutputs();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::commonSetUp();
    fuzz::writeTestGateway(VariantSettings);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string packet;
    if (size > 0 && data[0] == 0xFF) {
        packet = acceptedHeader();
        packet.append(reinterpret_cast<const char*>(data) + 1, size - 1);
    } else {
        packet.assign(reinterpret_cast<const char*>(data), size);
    }
    fuzz::writeFile(PacketName, packet);
    for (const char* configName : fuzz::ConfigNames) {
        convertWith(configName);
    }
    return 0;
}
