// The run lock on orlivan.lck and the removal of what killed runs left behind.
#include "gateway/run_lock.h"

#include "gateway/counterlog.h"
#include "gateway/pending_output.h"
#include "platform/ascii_case.h"
#include "platform/dir_search.h"

namespace {

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// True for "XXXXXXXX.ext": eight hexadecimal digits, a point and the extension in either case.
bool isCounterName(std::string_view name, std::string_view extension) {
    constexpr size_t Digits = 8;
    if (name.size() != Digits + 1 + extension.size() || name[Digits] != '.') {
        return false;
    }
    for (size_t i = 0; i < Digits; ++i) {
        if (!isHexDigit(name[i])) {
            return false;
        }
    }
    return platform::equalIgnoringCase(name.substr(Digits + 1), extension);
}

}  // namespace

platform::FileHandle holdLockFile(const char* lockFile) {
    platform::FileHandle lock = platform::lockExclusively(lockFile);
    if (!lock.isOpen()) {
        logMessage("", "Warnung: Datei %s konnte nicht gesperrt werden!", lockFile);
    }
    return lock;
}

platform::FileHandle holdRunLock() {
    return holdLockFile(RunLockFile);
}

void removeStaleFiles(const std::string& directory, std::string_view extension,
                      const std::string& logFile) {
    // A link is no file a run left behind; deleting through it is never wanted.
    for (const std::string& name : platform::findPlainFilesNotLinks(directory + "*.*")) {
        if (!isCounterName(name, extension)) {
            continue;
        }
        const std::string path = directory + name;
        if (deleteOrLog(path, logFile)) {
            logMessage(logFile, "Alte tempor\x84re Datei %s gel\x94scht.", path.c_str());
        }
    }
}
