// Backups under the ".BAK" name, with every older backup removed whatever its letter case; a
// save in place makes the backup a second name of the old file before the new one replaces it.
#include "platform/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/file.h"
#include "platform/path.h"

namespace platform {

namespace {

unsigned newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666u & ~static_cast<unsigned>(mask);
}

// A second name for the existing file `host` in its own directory, or "" when the file system
// makes no hard links.
std::string linkBeside(const std::string& host) {
    for (int attempt = 0; attempt < 16; ++attempt) {
        std::string name = temporaryPatternBeside(host);
        FileHandle placeholder(::mkstemp(name.data()));
        if (!placeholder.isOpen()) {
            return "";
        }
        // Only its name is wanted: the empty file goes at once, whatever its close says.
        (void)placeholder.close();
        ::unlink(name.c_str());
        if (::link(host.c_str(), name.c_str()) == 0) {
            return name;
        }
        if (errno != EEXIST) {
            return "";
        }
    }
    return "";
}

// A copy of the old file's bytes beside it, for file systems without hard links; "" on failure.
std::string copyBeside(const std::string& host, unsigned mode) {
    std::string bytes;
    if (!readWholeFile(host, bytes)) {
        return "";
    }
    std::string copy;
    std::string_view part(bytes);
    if (writeTemporaryBeside(host, std::span(&part, 1), mode, copy) != WriteResult::Ok) {
        return "";
    }
    return copy;
}

// Gives the prepared old contents the backup name and removes older backups in other letter
// cases. A failure here leaves the old backup as it was; the save itself has succeeded.
void installBackup(const std::string& prepared, const std::string& host) {
    const std::string directory(directoryPart(host));
    const std::string name = backupName(baseName(host));
    if (::rename(prepared.c_str(), (directory + name).c_str()) != 0) {
        ::unlink(prepared.c_str());
        return;
    }
    for (const std::string& twin : caseTwins(directory, name)) {
        if (twin != name) {
            ::unlink((directory + twin).c_str());
        }
    }
}

void flushDirectory(const std::string& host) {
    const std::string directory(directoryPart(host));
    FileHandle dir(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY));
    if (dir.isOpen()) {
        ::fsync(dir.fd());
    }
}

}  // namespace

std::string backupName(std::string_view path) {
    const std::string_view name = baseName(path);
    const size_t dot = name.rfind('.');
    const size_t keep =
        path.size() - name.size() + (dot == std::string_view::npos || dot == 0 ? name.size() : dot);
    return std::string(path.substr(0, keep)) + ".BAK";
}

bool deleteOldBackups(std::string_view path) {
    const std::string backup = backupName(path);
    const std::string directory = resolvePath(directoryPart(backup));
    const std::vector<std::string> twins = caseTwins(directory, baseName(backup));
    if (twins.empty()) {
        return !fileExists(backup);
    }
    bool deleted = true;
    for (const std::string& twin : twins) {
        deleted = deleteFile(directory + twin) && deleted;
    }
    return deleted;
}

bool moveToBackup(std::string_view path) {
    return fileExists(path) && deleteOldBackups(path) && renameFile(path, backupName(path));
}

WriteResult saveWithBackup(std::string_view path, std::span<const std::string_view> parts) {
    const std::string host = fileToReplace(path);
    struct stat old;
    const bool exists = ::stat(host.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    const unsigned mode = exists ? static_cast<unsigned>(old.st_mode & 07777) : newFileMode();
    std::string written;
    WriteResult result = writeTemporaryBeside(host, parts, mode, written);
    if (result != WriteResult::Ok) {
        return result;
    }
    if (exists) {
        keepOwner(written, host);
    }
    std::string backup;
    const std::string_view base = baseName(host);
    if (exists && !equalIgnoringCase(backupName(base), base)) {
        backup = linkBeside(host);
        backup = backup.empty() ? copyBeside(host, mode) : backup;
        if (backup.empty()) {
            ::unlink(written.c_str());
            return WriteResult::WriteFailed;
        }
    }
    if (::rename(written.c_str(), host.c_str()) != 0) {
        ::unlink(written.c_str());
        if (!backup.empty()) {
            ::unlink(backup.c_str());
        }
        return WriteResult::WriteFailed;
    }
    if (!backup.empty()) {
        installBackup(backup, host);
    }
    flushDirectory(host);
    return WriteResult::Ok;
}

}  // namespace platform
