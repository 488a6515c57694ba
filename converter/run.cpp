// The converter run: banner, set-up, the three run files, the message loop and the end.
#include "run.h"

#include "convert.h"
#include "converter/shared/command_line.h"
#include "converter/shared/config.h"
#include "converter/shared/config_listing.h"
#include "converter/shared/counterlog.h"
#include "converter/shared/lists.h"
#include "converter/shared/run_display.h"
#include "packet.h"
#include "platform/file.h"
#include "platform/text_format.h"
#include "reply_buffer.h"

namespace {

// The packet being written: under its temporary name until it is complete.
struct PacketFile {
    std::string finalPath;
    std::string temporaryPath;
    platform::OutputFile file;
};

bool createPacket(PacketFile& packet) {
    for (;;) {
        packet.finalPath = makePacketFileName(packet.temporaryPath);
        platform::FileHandle handle = platform::createExclusive(packet.temporaryPath);
        if (handle.isOpen()) {
            packet.file = platform::OutputFile(std::move(handle));
            return true;
        }
        // A name that appeared since the check is simply taken; anything else is a failure.
        if (!platform::fileExists(packet.temporaryPath)) {
            return false;
        }
    }
}

// Gives the finished packet its .pkt name, never replacing a packet that appeared meanwhile.
bool publishPacket(PacketFile& packet) {
    while (!platform::renameWithoutReplacing(packet.temporaryPath, packet.finalPath)) {
        if (!platform::fileExists(packet.finalPath)) {
            return false;
        }
        std::string unusedTemporary;
        packet.finalPath = makePacketFileName(unusedTemporary);
    }
    return true;
}

// Ends a run whose packet or answers could not be written completely: nothing of it stays.
int abandonRun(PacketFile& packet, ReplyBuffer& reply, const std::string& failedPath) {
    logMessage(gatewayConfig.orlivanlog, "Fehler beim Schreiben von %s!", failedPath.c_str());
    packet.file.close();
    platform::deleteFile(packet.temporaryPath);
    restoreReplyBuffer(reply);
    reply.file.close();
    return ExitOutputFailed;
}

void convertMessages(platform::InputFile& input, PacketFile& packet, ReplyBuffer& reply,
                     int16_t& runStatus) {
    const uint64_t size = input.size();
    for (;;) {
        showProgress(std::min(input.position() + 4, size), size);
        if (convertNextMessage(input, packet.file, reply, runStatus) == NextStep::Stop ||
            packet.file.failed() || reply.failed) {
            return;
        }
    }
}

int convertBuffer(const std::string& bufferPath, int16_t runStatus) {
    const std::string& log = gatewayConfig.orlivanlog;
    platform::InputFile input;
    if (!input.open(bufferPath)) {
        logMessage(log, "Datei %s nicht gefunden!", bufferPath.c_str());
        return ExitBufferMissing;
    }
    PacketFile packet;
    if (!createPacket(packet)) {
        logMessage(log,
                   "Datei %s konnte nicht ge\x94"
                   "ffnet werden!",
                   packet.finalPath.c_str());
        return ExitOutputFailed;
    }
    ReplyBuffer reply;
    if (!openReplyBuffer(reply, gatewayConfig.zcoutdir + "puffer.prv")) {
        logMessage(log,
                   "Datei %s konnte nicht ge\x94"
                   "ffnet werden!",
                   reply.path.c_str());
        packet.file.close();
        platform::deleteFile(packet.temporaryPath);
        return ExitOutputFailed;
    }
    writePacketHeader(packet.file);
    convertMessages(input, packet, reply, runStatus);
    writePacketEnd(packet.file);
    const bool packetWritten = packet.file.close();
    if (reply.failed) {
        return abandonRun(packet, reply, reply.path);
    }
    if (!packetWritten || !publishPacket(packet)) {
        return abandonRun(packet, reply, packet.finalPath);
    }
    if (!reply.file.close()) {
        logMessage(log, "Fehler beim Schreiben von %s!", reply.path.c_str());
        return ExitOutputFailed;
    }
    input.close();
    saveMidCounter();
    if (runStatus != 0) {
        logMessage(log, "Convertmail-Returnvalue: %d", runStatus);
    }
    return runStatus;
}

}  // namespace

int runConverter(int argc, const char* const* argv) {
    const int16_t runStatus = ExitBufferDamaged;
    showBanner();
    std::string bufferPath;
    if (!parseCommandLine(argc, argv, bufferPath)) {
        return runStatus + 1;
    }
    if (!loadConfig() || !loadAreaList() || !loadUserList() || !loadMidCounter()) {
        return ExitSetupFailed;
    }
    if (bufferPath.empty()) {
        printConfig();
        return ExitOk;
    }
    return convertBuffer(bufferPath, runStatus);
}

std::string makePacketFileName(std::string& temporaryName) {
    for (;;) {
        const uint32_t value = nextMid();
        std::string name =
            platform::formatText("%s%08x.pkt", gatewayConfig.fidooutdir.c_str(), value);
        temporaryName = platform::formatText("%s%08x.tmp", gatewayConfig.fidooutdir.c_str(), value);
        if (!platform::fileExists(name) && !platform::fileExists(temporaryName)) {
            return name;
        }
    }
}
