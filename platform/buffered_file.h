// Buffered reading and writing of one file: the input side streams a file of any size through
// a fixed buffer (with cheap relative seeks inside it), the output side collects small writes
// and remembers the first failure so that the caller can check once, at the end. An output file
// may write behind its caller: a background thread writes one full buffer while the caller fills
// a second, so that the converters' work and the kernel's copy into the page cache overlap.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/file.h"

namespace platform {

class InputFile {
public:
    // The same size as the output side's; a backward seek out of it reads it anew.
    static constexpr size_t BufferSize = 512 * 1024;

    // Opens the file for reading; false when it cannot be opened or is no plain file (a FIFO,
    // a device, a socket or a directory), which is never waited on or read.
    [[nodiscard]] bool open(std::string_view path);
    // The same for a host path, taken as it stands.
    [[nodiscard]] bool openHostPath(const std::string& hostPath);
    bool isOpen() const { return file_.isOpen(); }
    // Read only: a failed close loses nothing.
    void close() { (void)file_.close(); }

    // The next byte (0 to 255), or -1 at the end of the file or on a read error.
    int getByte() {
        if (next_ < end_) {
            return static_cast<unsigned char>(buffer_[next_++]);
        }
        return refillAndGet();
    }

    // The bytes buffered at the current position, refilling when none are; empty at the end.
    // The view stays valid until the next call on this file. Use skip() to consume them.
    std::string_view buffered() {
        if (next_ < end_) {
            return std::string_view(buffer_.get() + next_, end_ - next_);
        }
        return refillAndView();
    }
    // Consumes `count` bytes of those that buffered() returned.
    void skip(size_t count) { next_ += count; }

    // Copies up to `count` bytes; the number copied is smaller only at the end of the file.
    [[nodiscard]] size_t read(char* destination, size_t count);

    // Moves to `position` bytes from the start of the file. A position behind the end is allowed,
    // and reading there meets the end of the file.
    void seekTo(uint64_t position);
    // Moves the position by `delta` bytes as seekTo does; a target before the start fails and
    // changes nothing.
    [[nodiscard]] bool seekRelative(int64_t delta);
    // The current position from the start of the file.
    uint64_t position() const { return bufferOffset_ + next_; }
    // The size of the file in bytes (0 when it cannot be determined).
    uint64_t size() const;

private:
    int refillAndGet();
    std::string_view refillAndView();
    bool refill();

    FileHandle file_;
    std::unique_ptr<char[]> buffer_;
    uint64_t bufferOffset_ = 0;  // file offset of buffer_[0]
    size_t next_ = 0;            // index of the next byte in buffer_
    size_t end_ = 0;             // number of valid bytes in buffer_
};

class BackgroundWriter;

class OutputFile {
public:
    // Larger writes cost the system less per byte: with 512 KB about a fifth less system time
    // than with 128 KB on the benchmark's packets (bench/run).
    static constexpr size_t BufferSize = 512 * 1024;

    // Who writes the full buffers. Behind: one background thread per file, started at the first
    // full buffer, writes them in order while the caller fills the next, so that the kernel's
    // copy into the page cache (an eighth to two fifths of Brisolt's wall time when it writes
    // on its own thread) overlaps the conversion. It holds up to two buffers besides the
    // caller's (up to 1 MB more memory), so that a 1 MB message goes out while the next one is
    // converted. Where no thread can be started, the caller writes. The bytes of the file are
    // the same either way, and so are the failures reported, only perhaps later.
    enum class Writing { OnCallersThread, Behind };

    OutputFile();
    explicit OutputFile(FileHandle file, Writing writing = Writing::OnCallersThread);
    // The moved-from file is left as a default-constructed one.
    OutputFile(OutputFile&& other) noexcept;
    // Abandons this file's buffered bytes, as a file never closed; the buffers already handed to
    // the background thread are written first.
    OutputFile& operator=(OutputFile&& other) noexcept;
    // Abandons a file not closed: a writer that must know whether its bytes arrived calls close().
    // No background thread outlives the file.
    ~OutputFile();

    bool isOpen() const { return file_.isOpen(); }

    // Each write is buffered; a failure is remembered and later writes are dropped.
    void write(const void* data, size_t size) {
        // An empty piece may come with no buffer at all (an empty view), which memcpy must not get.
        if (size == 0) {
            return;
        }
        // The common case, small pieces into the buffer, is kept inline.
        if (!failed_ && file_.isOpen() && size <= capacity_ - used_) {
            std::memcpy(buffer_.get() + used_, data, size);
            used_ += size;
        } else {
            writeThrough(data, size);
        }
    }
    void write(std::string_view text) { write(text.data(), text.size()); }
    void put(char c) {
        if (used_ < capacity_) {
            buffer_[used_++] = c;
        } else {
            write(&c, 1);
        }
    }

    // Room for `size` bytes (at most BufferSize) at the end of the buffer, which is written out
    // first when it has less. The caller fills a prefix of the room and passes its length to
    // commit(); the room is valid until the next call on this file. Without an open file the
    // bytes are dropped and the file counts as failed, as with write().
    char* reserve(size_t size);
    void commit(size_t size) { used_ += size; }

    // Writes out what is buffered and waits for the background writer; false once any write
    // has failed.
    [[nodiscard]] bool flush();
    // Flushes and closes the file; false when any write or the close failed.
    [[nodiscard]] bool close();
    // True when a write has failed since the file was opened. A write behind the caller that
    // fails shows here once it has ended, at the latest after flush() or close().
    bool failed() const;

private:
    void writeThrough(const void* data, size_t size);
    void copyThroughBuffers(const char* data, size_t size);
    void writeBuffer();
    void stopWriting();

    FileHandle file_;
    std::unique_ptr<char[]> buffer_;
    size_t capacity_ = 0;  // BufferSize once a file is attached
    size_t used_ = 0;
    bool failed_ = false;
    bool behind_ = false;                       // full buffers go to writer_
    std::unique_ptr<BackgroundWriter> writer_;  // started at the first full buffer
};

}  // namespace platform
