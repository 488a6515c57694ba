// File services on POSIX descriptors.
#include "platform/file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/path.h"

namespace platform {

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
    if (this != &other) {
        // A handle replaced without close() has no one to report to; callers that care close.
        (void)close();
        fd_ = other.release();
    }
    return *this;
}

FileHandle::~FileHandle() {
    // Dropped without close(): no one to report to; callers that care close first.
    (void)close();
}

int FileHandle::release() {
    int fd = fd_;
    fd_ = -1;
    return fd;
}

bool FileHandle::close() {
    if (fd_ < 0) {
        return true;
    }
    int result = ::close(release());
    return result == 0;
}

namespace {

// Temporary files of a save: ".NAME.kestrune-XXXXXX", NAME cut to this many bytes.
constexpr const char* TemporaryMark = ".kestrune-";
constexpr size_t TemporaryBaseLimit = 200;
// A temporary file untouched for longer than this is left over from an interrupted save.
constexpr time_t LeftoverAgeSeconds = 5;

FileHandle openResolved(std::string_view path, int flags) {
    const std::string host = resolvePath(path);
    return FileHandle(::open(host.c_str(), flags | O_CLOEXEC, 0666));
}

}  // namespace

FileHandle openForRead(std::string_view path) {
    return openResolved(path, O_RDONLY);
}

FileHandle openPlainFileForRead(const std::string& hostPath) {
    struct stat info;
    // Looked at before opening, so that no device is even opened; and again after it, since the
    // name may have been replaced in between. O_NONBLOCK keeps the open of a FIFO from waiting for
    // a writer; on the plain file that remains it changes nothing.
    if (::stat(hostPath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileHandle();
    }
    FileHandle file(::open(hostPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen() || ::fstat(file.fd(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return FileHandle();
    }
    return file;
}

FileHandle createTruncated(std::string_view path) {
    return openResolved(path, O_WRONLY | O_CREAT | O_TRUNC);
}

FileHandle createExclusive(std::string_view path) {
    return openResolved(path, O_WRONLY | O_CREAT | O_EXCL);
}

FileHandle openForAppend(std::string_view path) {
    return openResolved(path, O_WRONLY | O_CREAT | O_APPEND);
}

FileHandle lockExclusively(std::string_view path) {
    FileHandle file = openResolved(path, O_RDWR | O_CREAT);
    if (!file.isOpen()) {
        // A lock file that cannot be written still takes a lock.
        file = openResolved(path, O_RDONLY);
    }
    if (!file.isOpen()) {
        return file;
    }
    while (::flock(file.fd(), LOCK_EX) != 0) {
        if (errno != EINTR) {
            return FileHandle();
        }
    }
    return file;
}

int64_t sizeOfFile(const FileHandle& file) {
    struct stat info;
    if (!file.isOpen() || ::fstat(file.fd(), &info) != 0) {
        return -1;
    }
    return static_cast<int64_t>(info.st_size);
}

bool truncateFile(const FileHandle& file, uint64_t size) {
    return file.isOpen() && ::ftruncate(file.fd(), static_cast<off_t>(size)) == 0;
}

bool writeAll(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool fileExists(std::string_view path) {
    struct stat info;
    return ::stat(resolvePath(path).c_str(), &info) == 0;
}

bool nameTaken(std::string_view path) {
    return hostNameTaken(resolvePath(path));
}

bool hostNameTaken(const std::string& hostPath) {
    struct stat info;
    return ::lstat(hostPath.c_str(), &info) == 0;
}

bool isPlainFile(std::string_view path) {
    struct stat info;
    return ::stat(resolvePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool isDirectory(std::string_view path) {
    struct stat info;
    return ::stat(resolvePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool deleteFile(std::string_view path) {
    return ::unlink(resolvePath(path).c_str()) == 0;
}

bool makeDirectory(std::string_view path) {
    std::string host = resolvePath(path);
    while (host.size() > 1 && host.back() == '/') {
        host.pop_back();
    }
    return ::mkdir(host.c_str(), 0777) == 0;
}

bool renameFile(std::string_view from, std::string_view to) {
    return ::rename(resolvePath(from).c_str(), resolvePath(to).c_str()) == 0;
}

bool renameWithoutReplacing(std::string_view from, std::string_view to) {
    return renameHostPathWithoutReplacing(resolvePath(from), resolvePath(to));
}

bool renameHostPathWithoutReplacing(const std::string& source, const std::string& target) {
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // File systems without RENAME_NOREPLACE: a hard link fails on a taken name, too.
    if (::link(source.c_str(), target.c_str()) == 0) {
        ::unlink(source.c_str());
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    struct stat info;
    return ::stat(target.c_str(), &info) != 0 && ::rename(source.c_str(), target.c_str()) == 0;
}

WriteResult writeTemporaryBeside(std::string_view hostTarget,
                                 std::span<const std::string_view> parts, unsigned mode,
                                 std::string& temporary) {
    std::string name = temporaryPatternBeside(hostTarget);
    FileHandle file(::mkstemp(name.data()));
    if (!file.isOpen()) {
        return WriteResult::CreateFailed;
    }
    // Where the file system keeps no modes, the owner-only mode of mkstemp stays; the contents
    // do not depend on it.
    static_cast<void>(::fchmod(file.fd(), static_cast<mode_t>(mode)));
    bool ok = true;
    for (std::string_view part : parts) {
        ok = ok && writeAll(file.fd(), part.data(), part.size());
    }
    ok = ok && ::fsync(file.fd()) == 0;
    ok = file.close() && ok;
    if (!ok) {
        ::unlink(name.c_str());
        return WriteResult::WriteFailed;
    }
    temporary = std::move(name);
    return WriteResult::Ok;
}

std::string temporaryPatternBeside(std::string_view hostTarget) {
    // Room is left for the rest of the name within the usual 255 bytes of a name.
    const std::string_view base = baseName(hostTarget).substr(0, TemporaryBaseLimit);
    return std::string(directoryPart(hostTarget)) + "." + std::string(base) + TemporaryMark +
           "XXXXXX";
}

void removeLeftoverTemporaries(std::string_view path) {
    const std::string host = fileToReplace(path);
    const std::string directory(directoryPart(host));
    // Built by appending: GCC's -Wrestrict takes the "." + std::string(...) form at -O2 for an
    // overlapping copy.
    std::string prefix(1, '.');
    prefix += baseName(host).substr(0, TemporaryBaseLimit);
    prefix += TemporaryMark;
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return;
    }
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        struct stat info;
        const std::string full = directory + std::string(name);
        if (name.size() == prefix.size() + 6 && name.substr(0, prefix.size()) == prefix &&
            ::lstat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            now - info.st_mtime > LeftoverAgeSeconds) {
            ::unlink(full.c_str());
        }
    }
    ::closedir(dir);
}

void keepOwner(const std::string& hostFile, const std::string& hostOld) {
    struct stat old;
    if (::stat(hostOld.c_str(), &old) == 0 &&
        ::chown(hostFile.c_str(), old.st_uid, old.st_gid) != 0) {
        // Not root: the file stays the writer's own.
    }
}

std::string fileToReplace(std::string_view path) {
    std::string host = resolvePath(path);
    struct stat info;
    if (::lstat(host.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char real[PATH_MAX];
        if (::realpath(host.c_str(), real) != nullptr) {
            host = real;
        }
    }
    return host;
}

bool replaceFileAtomically(std::string_view path, std::string_view contents) {
    const std::string target = fileToReplace(path);
    // The new file keeps the permission bits of the one it replaces.
    struct stat old;
    const unsigned mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    std::string temporary;
    if (writeTemporaryBeside(target, std::span(&contents, 1), mode, temporary) != WriteResult::Ok) {
        return false;
    }
    keepOwner(temporary, target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

FileHandle createPrivateFile(std::string_view path) {
    const std::string host = resolvePath(path);
    struct stat info;
    if (::lstat(host.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode) || ::unlink(host.c_str()) != 0) {
            return FileHandle();
        }
    }
    // O_EXCL also refuses a link that appeared since the check, without following it.
    return FileHandle(
        ::open(host.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
}

bool ensurePlainFile(std::string_view path) {
    return createExclusive(path).isOpen() || isPlainFile(path);
}

namespace {

// Appends what is left of the file to `contents`, stopping once it holds more than `limit`
// bytes; false on a read error.
bool readRest(const FileHandle& file, size_t limit, std::string& contents) {
    char chunk[65536];
    while (contents.size() <= limit) {
        ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        contents.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

// Reads the first `size` bytes straight into `contents`, which then holds what was read.
bool readKnownSize(const FileHandle& file, size_t size, std::string& contents) {
    contents.resize(size);
    size_t done = 0;
    while (done < size) {
        ssize_t got = ::read(file.fd(), contents.data() + done, size - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        done += static_cast<size_t>(got);
    }
    contents.resize(done);
    return true;
}

}  // namespace

ReadResult readFileUpTo(std::string_view path, size_t limit, std::string& contents) {
    contents.clear();
    FileHandle file = openForRead(path);
    if (!file.isOpen()) {
        return ReadResult::Unreadable;
    }
    struct stat info;
    if (::fstat(file.fd(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return ReadResult::Unreadable;
    }
    const int64_t size = S_ISREG(info.st_mode) ? static_cast<int64_t>(info.st_size) : 0;
    if (size > 0 && static_cast<uint64_t>(size) > limit) {
        return ReadResult::TooLarge;
    }
    // The size is a hint only (a file may grow while it is read, a pipe has none): the rest is
    // read in chunks until the end or until it is past the limit.
    if (size > 0 && !readKnownSize(file, static_cast<size_t>(size), contents)) {
        return ReadResult::Unreadable;
    }
    if (!readRest(file, limit, contents)) {
        return ReadResult::Unreadable;
    }
    if (contents.size() > limit) {
        contents.clear();
        return ReadResult::TooLarge;
    }
    return ReadResult::Ok;
}

bool readWholeFile(std::string_view path, std::string& contents) {
    return readFileUpTo(path, std::string().max_size() - 1, contents) == ReadResult::Ok;
}

}  // namespace platform
