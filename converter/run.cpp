// The converter run: banner, set-up, the three run files, the message loop and the end.
#include "converter/run.h"

#include "converter/convert.h"
#include "converter/packet.h"
#include "converter/reply_buffer.h"
#include "converter/run_input_check.h"
#include "converter/run_state.h"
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

namespace {

const std::string& runLog() {
    return gatewayConfig.orlivanlog;
}

void logNotOpened(const std::string& path) {
    logMessage(runLog(),
               "Datei %s konnte nicht ge\x94"
               "ffnet werden!",
               path.c_str());
}

// Removes the temporary file of the answers; one that cannot be deleted is reported (the next run
// empties it).
void removeAnswers(ReplyBuffer& reply) {
    if (!discardAnswers(reply)) {
        logMessage(runLog(), "Datei %s konnte nicht gel\x94scht werden!",
                   reply.answersPath.c_str());
    }
}

// Ends a run whose packet or answers could not be written completely: nothing of it stays, and
// the space it took is free again before the error is logged.
int abandonRun(PendingOutput& packet, ReplyBuffer& reply, const std::string& failedPath) {
    if (packet.file.isOpen()) {
        discardPendingOutput(packet, runLog());
    }
    removeAnswers(reply);
    logMessage(runLog(), "Fehler beim Schreiben von %s!", failedPath.c_str());
    return ExitOutputFailed;
}

// Appends the run's answers to the reply buffer once the packet is published. When they cannot
// be written, the packet is taken back as well, so that nothing of the run stays.
bool completeAnswers(PendingOutput& packet, ReplyBuffer& reply) {
    const AnswersPublished published = publishAnswers(reply);
    removeAnswers(reply);
    if (published == AnswersPublished::Yes) {
        return true;
    }
    deleteOrLog(packet.finalPath, runLog());
    logMessage(runLog(), "Fehler beim Schreiben von %s!", reply.path.c_str());
    if (published == AnswersPublished::FailedAndNotRestored) {
        logMessage(runLog(), "Datei %s enth\x84lt einen Teil der Antworten!", reply.path.c_str());
    }
    return false;
}

RunCounts convertMessages(platform::InputFile& input, PendingOutput& packet, ReplyBuffer& reply,
                          int16_t& runStatus) {
    RunState run = startRunState();
    const uint64_t size = input.size();
    for (;;) {
        showProgress(run.progress, std::min(input.position() + 4, size), size);
        if (convertNextMessage(run, input, packet.file, reply, runStatus) == NextStep::Stop ||
            packet.file.failed() || reply.failed) {
            return run.counts;
        }
    }
}

// Refuses, before anything is created, a file that plainly is no ZConnect buffer (a Fido packet
// in the shared spool, say). False after the refusal has been logged.
bool checkBufferKind(platform::InputFile& input, const std::string& bufferPath) {
    std::string start(BufferCheckBytes, '\0');
    start.resize(input.read(start.data(), start.size()));
    input.seekTo(0);
    if (mayBeZcBuffer(start)) {
        return true;
    }
    logMessage(runLog(), "Datei %s ist kein ZConnect-Puffer!", bufferPath.c_str());
    return false;
}

// Opens the three run files; false after the failure has been logged (nothing is left then).
bool openRunFiles(platform::InputFile& input, const std::string& bufferPath, PendingOutput& packet,
                  ReplyBuffer& reply, int& exitCode) {
    exitCode = ExitOutputFailed;
    if (!input.openHostPath(platform::resolveCommandLinePath(bufferPath))) {
        logMessage(runLog(), "Datei %s nicht gefunden!", bufferPath.c_str());
        exitCode = ExitBufferMissing;
        return false;
    }
    if (!checkBufferKind(input, bufferPath)) {
        exitCode = ExitNotABuffer;
        return false;
    }
    removeStaleFiles(gatewayConfig.fidooutdir, "tmp", runLog());
    if (!createPendingOutput(packet, makePacketFileName)) {
        logNotOpened(packet.finalPath);
        return false;
    }
    if (!openReplyBuffer(reply, gatewayConfig.zcoutdir)) {
        discardPendingOutput(packet, runLog());
        logNotOpened(reply.path);
        return false;
    }
    if (!startAnswers(reply)) {
        discardPendingOutput(packet, runLog());
        logNotOpened(reply.answersPath);
        return false;
    }
    return true;
}

int convertBuffer(const std::string& bufferPath, int16_t runStatus) {
    platform::InputFile input;
    PendingOutput packet;
    ReplyBuffer reply;
    int exitCode = ExitOk;
    if (!openRunFiles(input, bufferPath, packet, reply, exitCode)) {
        return exitCode;
    }
    writePacketHeader(packet.file);
    const RunCounts counts = convertMessages(input, packet, reply, runStatus);
    writePacketEnd(packet.file);
    if (reply.failed) {
        return abandonRun(packet, reply, reply.answersPath);
    }
    if (!publishPendingOutput(packet, makePacketFileName, runLog())) {
        return abandonRun(packet, reply, packet.finalPath);
    }
    if (!completeAnswers(packet, reply)) {
        return ExitOutputFailed;
    }
    input.close();
    saveMidCounter();
    showRunSummary(counts);
    if (runStatus != 0) {
        logMessage(runLog(), "Datei %s ist defekt.", bufferPath.c_str());
        logMessage(runLog(), "Convertmail-Returnvalue: %d", runStatus);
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
        return checkConfiguredPaths() ? ExitOk : ExitSetupFailed;
    }
    return convertBuffer(bufferPath, runStatus);
}

std::string makePacketFileName(std::string& temporaryName) {
    for (;;) {
        const uint32_t value = nextMid();
        std::string name =
            platform::formatText("%s%08x.pkt", gatewayConfig.fidooutdir.c_str(), value);
        temporaryName = platform::formatText("%s%08x.tmp", gatewayConfig.fidooutdir.c_str(), value);
        if (!platform::nameTaken(name) && !platform::nameTaken(temporaryName)) {
            return name;
        }
    }
}
