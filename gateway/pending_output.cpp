// Writing a new output file under a temporary name and publishing it by rename.
#include "gateway/pending_output.h"

#include "gateway/counterlog.h"
#include "platform/file.h"

bool createPendingOutput(PendingOutput& output, OutputNames names) {
    for (;;) {
        output.finalPath = names(output.temporaryPath);
        platform::FileHandle handle = platform::createExclusive(output.temporaryPath);
        if (handle.isOpen()) {
            // The run's large output: written behind the conversion, which it then overlaps.
            output.file =
                platform::OutputFile(std::move(handle), platform::OutputFile::Writing::Behind);
            return true;
        }
        // A name that appeared since it was chosen is passed over; anything else is a failure.
        if (!platform::nameTaken(output.temporaryPath)) {
            return false;
        }
    }
}

bool publishPendingOutput(PendingOutput& output, OutputNames names, const std::string& logFile) {
    if (!output.file.close()) {
        deleteOrLog(output.temporaryPath, logFile);
        return false;
    }
    while (!platform::renameWithoutReplacing(output.temporaryPath, output.finalPath)) {
        if (!platform::nameTaken(output.finalPath) || !platform::nameTaken(output.temporaryPath)) {
            deleteOrLog(output.temporaryPath, logFile);
            return false;
        }
        std::string unusedTemporary;
        output.finalPath = names(unusedTemporary);
    }
    return true;
}

void discardPendingOutput(PendingOutput& output, const std::string& logFile) {
    deleteOrLog(output.temporaryPath, logFile);
    output.file = platform::OutputFile();
}

bool deleteOrLog(const std::string& path, const std::string& logFile) {
    if (platform::deleteFile(path)) {
        return true;
    }
    logMessage(logFile, "Datei %s konnte nicht gel\x94scht werden!", path.c_str());
    return false;
}
