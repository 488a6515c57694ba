// A run's new output file (Orlivan's packet, Brisolt's buffer): written under a temporary name
// and given its final name only when it is complete, so that the mail software never picks up
// half a file; on any failure nothing of it stays. Every failure on the way is logged. The file
// writes its full buffers behind the caller (a background thread), so the conversion goes on
// while the kernel copies the bytes.
#pragma once

#include <string>

#include "platform/buffered_file.h"

struct PendingOutput {
    std::string finalPath;
    std::string temporaryPath;
    platform::OutputFile file;
};

// Chooses the next free pair of names: returns the final name and sets `temporaryPath`.
using OutputNames = std::string (*)(std::string& temporaryPath);

// Creates the temporary file exclusively under the next free names; a name that was taken in the
// meantime (by anything, a dangling link too) is passed over. False when the file cannot be
// created; `temporaryPath` then names the file that failed.
bool createPendingOutput(PendingOutput& output, OutputNames names);

// Closes the file and renames it to its final name, never replacing anything: a final name taken
// in the meantime moves on to the next names. False when writing, closing or renaming failed;
// the temporary file is then removed. The caller logs the write failure itself.
bool publishPendingOutput(PendingOutput& output, OutputNames names, const std::string& logFile);

// Removes the temporary file, then closes it (its buffered bytes no longer matter).
void discardPendingOutput(PendingOutput& output, const std::string& logFile);

// Deletes a file; one that cannot be deleted is logged to `logFile` with "Datei %s konnte nicht
// gelöscht werden!". False in that case.
bool deleteOrLog(const std::string& path, const std::string& logFile);
