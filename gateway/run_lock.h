// The gateway's run lock: Orlivan and Brisolt hold it for their whole run, so that two runs in
// one gateway never write mid.dat and the output directories at once; a second run waits until
// the first has ended.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"

// The lock file in the current directory, the gateway directory.
inline constexpr const char* RunLockFile = "orlivan.lck";

// Takes an exclusive lock on `lockFile` in the current directory, waiting while another process
// holds it; the caller holds it as long as it keeps the handle. When the lock file cannot be
// opened or locked (a read-only gateway directory), a warning goes to the console and the caller
// goes on without the lock.
[[nodiscard]] platform::FileHandle holdLockFile(const char* lockFile);

// Takes the run lock on RunLockFile, as holdLockFile does.
[[nodiscard]] platform::FileHandle holdRunLock();

// Removes the files that killed runs left in `directory`: plain files named eight hexadecimal
// digits, a point and `extension` (letters in either case); a symbolic link is left alone. Each
// removal is logged to `logFile` with "Alte temporäre Datei %s gelöscht.", a failed one with
// "Datei %s konnte nicht gelöscht werden!". Only the holder of the run lock may call it, since
// no other run can then be writing such a file.
void removeStaleFiles(const std::string& directory, std::string_view extension,
                      const std::string& logFile);
