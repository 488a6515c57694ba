// Buffered input and output files.
#include "platform/buffered_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/path.h"
#include "platform/thread.h"

namespace platform {

// Reads and writes files through one memory buffer per object. For input, bufferOffset_ is the
// file position of the buffer's first byte, next_ the next byte to hand out and end_ the number of
// bytes held; refilling reads at an explicit offset, so seeking needs no system call. For output,
// used_ counts the waiting bytes, and a failed write sets failed_, which stops later writes and is
// reported by flush and close.
bool InputFile::open(std::string_view path) {
    return openHostPath(resolvePath(path));
}

bool InputFile::openHostPath(const std::string& hostPath) {
    file_ = openPlainFileForRead(hostPath);
    if (!file_.isOpen()) {
        return false;
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(BufferSize);
    }
    // A reopened object keeps its buffer, so the old file's position and bytes must be forgotten
    // here.
    bufferOffset_ = 0;
    next_ = end_ = 0;
    return true;
}

bool InputFile::refill() {
    // The consumed bytes are added before next_ is cleared, which keeps the position: offset 1000
    // with next_ at 500 reads on from 1500. End of file and a read error both return false.
    bufferOffset_ += next_;
    next_ = end_ = 0;
    for (;;) {
        ssize_t got =
            ::pread(file_.fd(), buffer_.get(), BufferSize, static_cast<off_t>(bufferOffset_));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        end_ = static_cast<size_t>(got);
        return true;
    }
}

int InputFile::refillAndGet() {
    if (!file_.isOpen() || !refill()) {
        return -1;
    }
    // The cast keeps byte FF hex at 255, distinct from the -1 for no more data.
    return static_cast<unsigned char>(buffer_[next_++]);
}

std::string_view InputFile::refillAndView() {
    if (!file_.isOpen() || !refill()) {
        return {};
    }
    return std::string_view(buffer_.get() + next_, end_ - next_);
}

size_t InputFile::read(char* destination, size_t count) {
    size_t copied = 0;
    while (copied < count) {
        std::string_view available = buffered();
        if (available.empty()) {
            break;
        }
        size_t chunk = std::min(available.size(), count - copied);
        std::memcpy(destination + copied, available.data(), chunk);
        skip(chunk);
        copied += chunk;
    }
    return copied;
}

void InputFile::seekTo(uint64_t position) {
    // The end of the buffered bytes counts as inside: with offset 1000 and 500 bytes held, 1500
    // only sets next_ to 500, and the next read refills from there.
    if (position >= bufferOffset_ && position <= bufferOffset_ + end_) {
        next_ = static_cast<size_t>(position - bufferOffset_);
    } else {
        bufferOffset_ = position;
        next_ = end_ = 0;
    }
}

bool InputFile::seekRelative(int64_t delta) {
    const uint64_t current = position();
    // Adding 1 before negating avoids overflow for the smallest int64_t. For -5 this gives 4 + 1 =
    // 5, refused when the position is below 5.
    if (delta < 0 && static_cast<uint64_t>(-(delta + 1)) + 1 > current) {
        return false;
    }
    seekTo(current + static_cast<uint64_t>(delta));
    return true;
}

uint64_t InputFile::size() const {
    struct stat info;
    if (!file_.isOpen() || ::fstat(file_.fd(), &info) != 0 || info.st_size < 0) {
        return 0;
    }
    return static_cast<uint64_t>(info.st_size);
}

// The thread that writes an output file's full buffers behind its caller, in the order they are
// handed over: the caller hands over a full buffer and goes on filling a spare one it gets back.
class BackgroundWriter {
public:
    // Starts the thread for the open descriptor `fd`; null when no thread can be started.
    static std::unique_ptr<BackgroundWriter> start(int fd);
    // Waits for the buffers handed over to be written, then ends the thread.
    ~BackgroundWriter();

    // Queues the first `size` bytes of `buffer` for writing and leaves a spare buffer of
    // BufferSize bytes in `buffer`; waits while the writer holds Depth buffers not yet written.
    void handOver(std::unique_ptr<char[]>& buffer, size_t size);
    // Waits until every buffer handed over is written.
    void wait();
    // True once a write has failed; the buffers handed over after it are dropped.
    bool failed() const { return failed_.load(); }

private:
    // Buffers the writer holds besides the caller's. Two let a 1 MB message go out while the
    // next one is converted; with one, the caller waits for the first half of it to be written.
    static constexpr size_t Depth = 2;

    struct Slot {
        std::unique_ptr<char[]> data;  // allocated at its first use
        size_t size = 0;
    };

    explicit BackgroundWriter(int fd) : fd_(fd) {}
    static void* run(void* writer);
    void writeHandedBuffers();

    const int fd_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // A ring: the `queued_` slots from `first_` on are to be written, the others are spares.
    std::array<Slot, Depth> slots_;
    size_t first_ = 0;
    size_t queued_ = 0;
    bool stopping_ = false;
    std::atomic<bool> failed_{false};
    pthread_t thread_{};
};

std::unique_ptr<BackgroundWriter> BackgroundWriter::start(int fd) {
    std::unique_ptr<BackgroundWriter> writer(new BackgroundWriter(fd));
    if (!startThread(writer->thread_, run, writer.get())) {
        writer.reset();
    }
    return writer;
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    joinThread(thread_);
}

void* BackgroundWriter::run(void* writer) {
    static_cast<BackgroundWriter*>(writer)->writeHandedBuffers();
    return nullptr;
}

void BackgroundWriter::writeHandedBuffers() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return queued_ > 0 || stopping_; });
        if (queued_ == 0) {
            return;
        }
        // The caller touches only the slots outside the queue.
        const Slot& slot = slots_[first_];
        lock.unlock();
        const bool written = failed_.load() || writeAll(fd_, slot.data.get(), slot.size);
        lock.lock();
        if (!written) {
            failed_.store(true);
        }
        first_ = (first_ + 1) % Depth;
        --queued_;
        if (queued_ == 0) {
            first_ = 0;  // reuses the buffers already there before others are allocated
        }
        changed_.notify_all();
    }
}

void BackgroundWriter::handOver(std::unique_ptr<char[]>& buffer, size_t size) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return queued_ < Depth; });
        Slot& slot = slots_[(first_ + queued_) % Depth];
        if (!slot.data) {
            slot.data = std::make_unique<char[]>(OutputFile::BufferSize);
        }
        buffer.swap(slot.data);
        slot.size = size;
        ++queued_;
    }
    changed_.notify_all();
}

void BackgroundWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return queued_ == 0; });
}

OutputFile::OutputFile() = default;

OutputFile::OutputFile(FileHandle file, Writing writing)
    : file_(std::move(file)),
      buffer_(std::make_unique<char[]>(BufferSize)),
      capacity_(BufferSize),
      behind_(writing == Writing::Behind) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)),
      buffer_(std::move(other.buffer_)),
      capacity_(std::exchange(other.capacity_, 0)),
      used_(std::exchange(other.used_, 0)),
      failed_(std::exchange(other.failed_, false)),
      behind_(std::exchange(other.behind_, false)),
      writer_(std::move(other.writer_)) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
    if (this != &other) {
        // The thread ends before the descriptor it writes to is closed.
        writer_.reset();
        file_ = std::move(other.file_);
        buffer_ = std::move(other.buffer_);
        capacity_ = std::exchange(other.capacity_, 0);
        used_ = std::exchange(other.used_, 0);
        failed_ = std::exchange(other.failed_, false);
        behind_ = std::exchange(other.behind_, false);
        writer_ = std::move(other.writer_);
    }
    return *this;
}

OutputFile::~OutputFile() {
    (void)close();
}

bool OutputFile::failed() const {
    return failed_ || (writer_ && writer_->failed());
}

void OutputFile::writeThrough(const void* data, size_t size) {
    if (failed() || !file_.isOpen()) {
        failed_ = true;
        return;
    }
    if (used_ + size <= BufferSize) {
        std::memcpy(buffer_.get() + used_, data, size);
        used_ += size;
        return;
    }
    if (behind_) {
        copyThroughBuffers(static_cast<const char*>(data), size);
        return;
    }
    if (!flush()) {
        return;
    }
    if (size >= BufferSize) {
        failed_ = !writeAll(file_.fd(), data, size);
        return;
    }
    std::memcpy(buffer_.get(), data, size);
    used_ = size;
}

// A large piece, too, goes through full buffers, so that its writing overlaps the caller's work.
void OutputFile::copyThroughBuffers(const char* data, size_t size) {
    while (size > 0 && !failed()) {
        if (used_ == BufferSize) {
            writeBuffer();
        }
        const size_t chunk = std::min(size, BufferSize - used_);
        std::memcpy(buffer_.get() + used_, data, chunk);
        used_ += chunk;
        data += chunk;
        size -= chunk;
    }
}

char* OutputFile::reserve(size_t size) {
    assert(size <= BufferSize);
    if (!file_.isOpen()) {
        failed_ = true;
    }
    if (!buffer_) {
        buffer_ = std::make_unique<char[]>(BufferSize);
        capacity_ = BufferSize;
    }
    if (capacity_ - used_ < size) {
        writeBuffer();  // a failure stays in failed(), reported by close()
    }
    return buffer_.get() + used_;
}

// Sends the buffered bytes on their way: to the background writer when this file writes behind,
// else to the file. The buffer is empty afterwards.
void OutputFile::writeBuffer() {
    if (!failed() && used_ > 0) {
        if (behind_ && !writer_ && file_.isOpen()) {
            writer_ = BackgroundWriter::start(file_.fd());
            behind_ = writer_ != nullptr;
        }
        if (writer_) {
            writer_->handOver(buffer_, used_);
        } else {
            failed_ = !file_.isOpen() || !writeAll(file_.fd(), buffer_.get(), used_);
        }
    }
    used_ = 0;
}

bool OutputFile::flush() {
    writeBuffer();
    if (writer_) {
        writer_->wait();
    }
    return !failed();
}

// Waits for the last buffer to be written and ends the thread, keeping what it reported.
void OutputFile::stopWriting() {
    if (writer_) {
        writer_->wait();
        failed_ = failed_ || writer_->failed();
        writer_.reset();
    }
}

bool OutputFile::close() {
    if (!file_.isOpen()) {
        return !failed_;
    }
    writeBuffer();
    stopWriting();
    bool ok = !failed_;
    ok = file_.close() && ok;
    failed_ = !ok;
    return ok;
}

}  // namespace platform
