// The Brisolt run: banner, run lock, set-up, packet checks, the message loop and the buffer.
#include "reverse/reverse_run.h"

#include "gateway/command_line.h"
#include "gateway/config.h"
#include "gateway/config_check.h"
#include "gateway/config_listing.h"
#include "gateway/counterlog.h"
#include "gateway/lists.h"
#include "gateway/pending_output.h"
#include "gateway/run_display.h"
#include "gateway/run_lock.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "reverse/message_batches.h"
#include "reverse/packet_reader.h"
#include "reverse/reverse_routing.h"

namespace {

// The log line of a packet that is not for this gateway; empty when it is.
std::string refusalOf(PacketCheck check, const PacketInfo& info, const std::string& path) {
    switch (check) {
        case PacketCheck::Accepted:
            break;
        case PacketCheck::WrongDestination:
            return platform::formatText("Packet %s ist nicht an dieses Gate adressiert (%s)!",
                                        path.c_str(), formatFidoAddress(info.destination).c_str());
        case PacketCheck::WrongOrigin:
            return platform::formatText("Packet %s kommt nicht vom Packetempf\x84nger (%s)!",
                                        path.c_str(), formatFidoAddress(info.origin).c_str());
        case PacketCheck::WrongPassword:
            return platform::formatText("Packet %s hat ein falsches Passwort!", path.c_str());
    }
    return {};
}

// Gives a complete buffer its final name; a run that wrote nothing leaves no file. False when the
// buffer could not be completed.
bool publishBuffer(PendingOutput& buffer, uint32_t messagesWritten) {
    if (messagesWritten == 0) {
        discardPendingOutput(buffer, gatewayConfig.brisoltlog);
        return true;
    }
    return publishPendingOutput(buffer, makeBufferFileName, gatewayConfig.brisoltlog);
}

// Opens the packet and checks that it is a packet for this gateway: BrisoltOk, or the exit code
// once the refusal has been logged.
int openPacketForGateway(platform::InputFile& packet, const std::string& path, PacketInfo& info) {
    const std::string& log = gatewayConfig.brisoltlog;
    // Only a plain file is read: a pipe or a device given as the packet is refused unopened.
    if (!packet.openHostPath(platform::resolveCommandLinePath(path))) {
        logMessage(log, "Datei %s nicht gefunden!", path.c_str());
        return BrisoltPacketMissing;
    }
    if (readPacketHeader(packet, info) == PacketHeaderResult::NotAPacket) {
        logMessage(log, "Datei %s ist kein Fido-Packet!", path.c_str());
        return BrisoltNotAPacket;
    }
    if (const std::string refusal = refusalOf(checkPacketHeader(info), info, path);
        !refusal.empty()) {
        logMessage(log, "%s", refusal.c_str());
        return BrisoltNotForGate;
    }
    return BrisoltOk;
}

int convertPacket(const std::string& path, int16_t runStatus) {
    const std::string& log = gatewayConfig.brisoltlog;
    platform::InputFile packet;
    PacketInfo info;
    if (const int refused = openPacketForGateway(packet, path, info); refused != BrisoltOk) {
        return refused;
    }
    // A temporary buffer that no run holds any longer was left by a killed one.
    removeStaleFiles(gatewayConfig.zcoutdir, "zct", log);
    PendingOutput buffer;
    if (!createPendingOutput(buffer, makeBufferFileName)) {
        logMessage(log,
                   "Datei %s konnte nicht ge\x94"
                   "ffnet werden!",
                   buffer.temporaryPath.c_str());
        return BrisoltOutputFailed;
    }
    const RunCounts counts =
        convertPacketMessages(packet, info, buffer.file, runStatus, defaultBatchWorkers());
    packet.close();
    if (runStatus == BrisoltOutputFailed) {
        // The unfinished buffer goes first, so that the log line finds the space it took.
        discardPendingOutput(buffer, log);
        logMessage(log, "Fehler beim Schreiben von %s!", buffer.finalPath.c_str());
        return BrisoltOutputFailed;
    }
    if (!publishBuffer(buffer, counts.converted)) {
        logMessage(log, "Fehler beim Schreiben von %s!", buffer.finalPath.c_str());
        return BrisoltOutputFailed;
    }
    saveMidCounter();
    showRunSummary(counts);
    if (runStatus != BrisoltOk) {
        logMessage(log, "Packet %s ist defekt.", path.c_str());
        logMessage(log, "Convertmail-Returnvalue: %d", runStatus);
    }
    return runStatus;
}

}  // namespace

int runReverseConverter(int argc, const char* const* argv) {
    const int16_t runStatus = BrisoltPacketDamaged;
    showBanner();
    std::string packetPath;
    if (!parseCommandLine(argc, argv, packetPath)) {
        return BrisoltUsage;
    }
    // Held to the end of the run, so that no other run of Orlivan or Brisolt works meanwhile.
    const platform::FileHandle runLock = holdRunLock();
    if (!loadConfig() || !loadAreaList() || !loadUserList()) {
        return BrisoltSetupFailed;
    }
    loadMidCounter();
    if (packetPath.empty()) {
        printConfig();
        return checkConfiguredPaths() ? BrisoltOk : BrisoltSetupFailed;
    }
    return convertPacket(packetPath, runStatus);
}

std::string makeBufferFileName(std::string& temporaryName) {
    const std::string& directory = gatewayConfig.zcoutdir;
    for (;;) {
        const uint32_t value = nextMid();
        std::string name = platform::formatText("%s%08x.zco", directory.c_str(), value);
        temporaryName = platform::formatText("%s%08x.zct", directory.c_str(), value);
        if (!platform::nameTaken(name) && !platform::nameTaken(temporaryName)) {
            return name;
        }
    }
}
