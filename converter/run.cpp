// The converter run: banner, set-up, the three run files, the message loop and the end.
#include "converter/run.h"

#include "converter/convert.h"
#include "gateway/command_line.h"
#include "gateway/config.h"
#include "gateway/config_listing.h"
#include "gateway/counterlog.h"
#include "gateway/lists.h"
#include "gateway/run_display.h"
#include "gateway/run_lock.h"
#include "converter/packet.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "converter/reply_buffer.h"
#include "converter/run_state.h"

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

// Removes the packet that is not to be published. Deleting comes first and closing after it, so
// the space it took is free again when the run's error is logged; its buffered bytes no longer
// matter. A packet that cannot be deleted is reported; the next run removes it as a stale one.
void removeUnfinishedPacket(PacketFile& packet) {
    if (!platform::deleteFile(packet.temporaryPath)) {
        logMessage(gatewayConfig.orlivanlog, "Datei %s konnte nicht gel\x94scht werden!",
                   packet.temporaryPath.c_str());
    }
    packet.file = platform::OutputFile();
}

// Removes the temporary file of the answers; one that cannot be deleted is reported (the next run
// empties it).
void removeAnswers(ReplyBuffer& reply) {
    if (!discardAnswers(reply)) {
        logMessage(gatewayConfig.orlivanlog, "Datei %s konnte nicht gel\x94scht werden!",
                   reply.answersPath.c_str());
    }
}

void logNotOpened(const std::string& path) {
    logMessage(gatewayConfig.orlivanlog,
               "Datei %s konnte nicht ge\x94"
               "ffnet werden!",
               path.c_str());
}

// Ends a run whose packet or answers could not be written completely: nothing of it stays, and
// the space it took is free again before the error is logged.
int abandonRun(PacketFile& packet, ReplyBuffer& reply, const std::string& failedPath) {
    removeUnfinishedPacket(packet);
    removeAnswers(reply);
    logMessage(gatewayConfig.orlivanlog, "Fehler beim Schreiben von %s!", failedPath.c_str());
    return ExitOutputFailed;
}

// Appends the run's answers to the reply buffer once the packet is published. When they cannot
// be written, the packet is taken back as well, so that nothing of the run stays.
bool completeAnswers(PacketFile& packet, ReplyBuffer& reply) {
    const AnswersPublished published = publishAnswers(reply);
    removeAnswers(reply);
    if (published == AnswersPublished::Yes) {
        return true;
    }
    const std::string& log = gatewayConfig.orlivanlog;
    if (!platform::deleteFile(packet.finalPath)) {
        logMessage(log, "Datei %s konnte nicht gel\x94scht werden!", packet.finalPath.c_str());
    }
    logMessage(log, "Fehler beim Schreiben von %s!", reply.path.c_str());
    if (published == AnswersPublished::FailedAndNotRestored) {
        logMessage(log, "Datei %s enth\x84lt einen Teil der Antworten!", reply.path.c_str());
    }
    return false;
}

void convertMessages(platform::InputFile& input, PacketFile& packet, ReplyBuffer& reply,
                     int16_t& runStatus) {
    RunState run = startRunState();
    const uint64_t size = input.size();
    for (;;) {
        showProgress(run.progress, std::min(input.position() + 4, size), size);
        if (convertNextMessage(run, input, packet.file, reply, runStatus) == NextStep::Stop ||
            packet.file.failed() || reply.failed) {
            return;
        }
    }
}

// Opens the three run files; false after the failure has been logged (nothing is left then).
bool openRunFiles(platform::InputFile& input, const std::string& bufferPath, PacketFile& packet,
                  ReplyBuffer& reply, int& exitCode) {
    exitCode = ExitOutputFailed;
    if (!input.openHostPath(platform::resolveCommandLinePath(bufferPath))) {
        logMessage(gatewayConfig.orlivanlog, "Datei %s nicht gefunden!", bufferPath.c_str());
        exitCode = ExitBufferMissing;
        return false;
    }
    removeStaleFiles(gatewayConfig.fidooutdir, "tmp", gatewayConfig.orlivanlog);
    if (!createPacket(packet)) {
        logNotOpened(packet.finalPath);
        return false;
    }
    if (!openReplyBuffer(reply, gatewayConfig.zcoutdir)) {
        removeUnfinishedPacket(packet);
        logNotOpened(reply.path);
        return false;
    }
    if (!startAnswers(reply)) {
        removeUnfinishedPacket(packet);
        logNotOpened(reply.answersPath);
        return false;
    }
    return true;
}

int convertBuffer(const std::string& bufferPath, int16_t runStatus) {
    platform::InputFile input;
    PacketFile packet;
    ReplyBuffer reply;
    int exitCode = ExitOk;
    if (!openRunFiles(input, bufferPath, packet, reply, exitCode)) {
        return exitCode;
    }
    writePacketHeader(packet.file);
    convertMessages(input, packet, reply, runStatus);
    writePacketEnd(packet.file);
    const bool packetWritten = packet.file.close();
    if (reply.failed) {
        return abandonRun(packet, reply, reply.answersPath);
    }
    if (!packetWritten || !publishPacket(packet)) {
        return abandonRun(packet, reply, packet.finalPath);
    }
    if (!completeAnswers(packet, reply)) {
        return ExitOutputFailed;
    }
    input.close();
    saveMidCounter();
    if (runStatus != 0) {
        logMessage(gatewayConfig.orlivanlog, "Convertmail-Returnvalue: %d", runStatus);
    }
    return runStatus;
}

}  // namespace

int runConverter(int argc, const char* const* argv) {
    const int16_t runStatus = ExitBufferDamaged;
    showBanner();
    std::string bufferPath;
    if (!parseCommandLine(argc, argv, bufferPath)) {
        return ExitUsage;
    }
    // Held to the end of the run; a second run in this gateway waits here.
    const platform::FileHandle runLock = holdRunLock();
    if (!loadConfig() || !loadAreaList() || !loadUserList()) {
        return ExitSetupFailed;
    }
    loadMidCounter();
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
