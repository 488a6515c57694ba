// File services: an owning descriptor handle, the ways a file is opened or created, and the
// small whole-file operations (existence, delete, directory creation, atomic replace).
// Every path is a DOS-style path; it is resolved with resolvePath before it reaches the system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

// Owns one open file descriptor and closes it when destroyed. Move-only.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(FileHandle&& other) noexcept : fd_(other.release()) {}
    FileHandle& operator=(FileHandle&& other) noexcept;
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle();

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    [[nodiscard]] int release();
    // Closes the descriptor; false when the system reports an error on close.
    [[nodiscard]] bool close();

private:
    int fd_ = -1;
};

// Opens an existing file for reading.
[[nodiscard]] FileHandle openForRead(std::string_view path);
// Opens a plain file for reading, given its host path (no resolving); a symbolic link counts as
// what it points to. A FIFO, a device, a socket or a directory is refused, without waiting for
// a FIFO's writer and without reading a device.
[[nodiscard]] FileHandle openPlainFileForRead(const std::string& hostPath);
// Creates the file, or truncates it (or its case-insensitive twin) when it exists.
[[nodiscard]] FileHandle createTruncated(std::string_view path);
// Creates a new file; fails when the name, in any letter case, is already taken.
[[nodiscard]] FileHandle createExclusive(std::string_view path);
// Creates a file that only its owner may read and write (mode 0600), open for both, replacing a
// plain file of that name (in any letter case). Never follows a symbolic link: a link, a
// directory or any other kind of entry under that name makes it fail, as does a failure to
// remove the old file.
[[nodiscard]] FileHandle createPrivateFile(std::string_view path);
// Creates an empty file unless a plain file of that name (in any letter case) exists. False when
// the name is taken by something else (a directory, a pipe) or the file cannot be created; an
// existing entry is never opened, so a pipe cannot block the caller.
[[nodiscard]] bool ensurePlainFile(std::string_view path);
// Opens the file for writing at its end, creating it when it is missing.
[[nodiscard]] FileHandle openForAppend(std::string_view path);

// Opens the file (creating it when missing) and takes an exclusive lock on it (flock), waiting
// while another process holds one. The lock lasts as long as the handle, and a process that ends
// in any way leaves none behind. A handle that is not open: the file could not be opened or locked.
[[nodiscard]] FileHandle lockExclusively(std::string_view path);

// The size of an open file in bytes, or -1 when the system does not tell.
[[nodiscard]] int64_t sizeOfFile(const FileHandle& file);
// Cuts an open file to `size` bytes; false on failure.
[[nodiscard]] bool truncateFile(const FileHandle& file, uint64_t size);

// Writes all `size` bytes with as few system calls as the system allows; false on any error.
[[nodiscard]] bool writeAll(int fd, const void* data, size_t size);

// True when a file or directory of that name exists, in any letter case.
bool fileExists(std::string_view path);
// True when anything has that name, in any letter case: a file, a directory, a pipe, or a
// symbolic link, also one whose target is missing. A name chosen for a new file must be free of
// all of them, since an exclusive create fails on each.
bool nameTaken(std::string_view path);
// The same for a host path, taken as it stands (a '\\' in it is part of a name).
bool hostNameTaken(const std::string& hostPath);
// True when the name exists and is a plain file (a symbolic link counts as what it points to).
bool isPlainFile(std::string_view path);
// True when the name exists and is a directory.
bool isDirectory(std::string_view path);
// Removes a file; false when it could not be removed.
[[nodiscard]] bool deleteFile(std::string_view path);
// Creates one directory; false when it could not be created.
[[nodiscard]] bool makeDirectory(std::string_view path);
// Renames a file within one file system; false on failure.
[[nodiscard]] bool renameFile(std::string_view from, std::string_view to);
// Renames a file without ever replacing an existing one: false when `to` (in any letter case)
// is taken or the rename fails.
[[nodiscard]] bool renameWithoutReplacing(std::string_view from, std::string_view to);

// renameWithoutReplacing for host paths, taken as they stand: `to` is taken only in its own
// letter case.
bool renameHostPathWithoutReplacing(const std::string& from, const std::string& to);

// Outcome of writing a new file: created and written, not creatable, or not completely written.
enum class WriteResult { Ok, CreateFailed, WriteFailed };

// Writes `parts` one after another into a new file with a unique name in the directory of the
// host path `hostTarget`, with the permission bits `mode`, flushed to disk. On Ok the new
// file's host path is in `temporary`; on failure nothing is left behind.
[[nodiscard]] WriteResult writeTemporaryBeside(std::string_view hostTarget,
                                               std::span<const std::string_view> parts,
                                               unsigned mode, std::string& temporary);

// The mkstemp pattern of a temporary file made while `hostTarget` is saved: in its directory,
// hidden, and named after it (".USER.TXT.kestrune-XXXXXX"), so that a leftover shows whose it is.
std::string temporaryPatternBeside(std::string_view hostTarget);

// Deletes the temporary files that an interrupted save of `path` left beside it (a save that
// was killed between writing and renaming). Those younger than a few seconds may belong to a
// save still running and stay.
void removeLeftoverTemporaries(std::string_view path);

// Gives the new file `hostFile` the owner and group of the file it replaces (`hostOld`), so that
// a replacement made by root stays readable for the programs of the file's owner. Only root may
// give a file away; anyone else keeps the new file as their own, and that is no failure.
void keepOwner(const std::string& hostFile, const std::string& hostOld);

// The host path of the file that replacing `path` writes: the target of a symbolic link, so
// that the link stays and what it points to gets the new contents.
std::string fileToReplace(std::string_view path);

// Replaces the file's contents atomically: a temporary file in the same directory is written,
// flushed to disk and renamed over the old one, so readers see either the old or the new bytes.
// The new file keeps the old one's permission bits (0644 when there was none) and, where the
// system allows, its owner and group; a symbolic link stays and its target is replaced. On
// failure the old file is untouched and no temporary file is left behind.
[[nodiscard]] bool replaceFileAtomically(std::string_view path, std::string_view contents);

// Reads a whole (small) file into `contents`; false when it cannot be opened or read.
[[nodiscard]] bool readWholeFile(std::string_view path, std::string& contents);

// Outcome of reading a file whose size is bounded.
enum class ReadResult { Ok, Unreadable, TooLarge };

// Reads the whole file into `contents` when it holds at most `limit` bytes: Unreadable when it
// cannot be opened or read (a directory, say), TooLarge when it holds more, without reading it.
[[nodiscard]] ReadResult readFileUpTo(std::string_view path, size_t limit, std::string& contents);

}  // namespace platform
