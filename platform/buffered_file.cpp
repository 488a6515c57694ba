// Buffered input and output files.
#include "platform/buffered_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <cerrno>
#include <cstring>

#include "platform/path.h"

namespace platform {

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
    bufferOffset_ = 0;
    next_ = end_ = 0;
    return true;
}

bool InputFile::refill() {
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
    if (position >= bufferOffset_ && position <= bufferOffset_ + end_) {
        next_ = static_cast<size_t>(position - bufferOffset_);
    } else {
        bufferOffset_ = position;
        next_ = end_ = 0;
    }
}

bool InputFile::seekRelative(int64_t delta) {
    const uint64_t current = position();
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

OutputFile::OutputFile(FileHandle file)
    : file_(std::move(file)),
      buffer_(std::make_unique<char[]>(BufferSize)),
      capacity_(BufferSize) {}

void OutputFile::writeThrough(const void* data, size_t size) {
    if (failed_ || !file_.isOpen()) {
        failed_ = true;
        return;
    }
    if (used_ + size <= BufferSize) {
        std::memcpy(buffer_.get() + used_, data, size);
        used_ += size;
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
        (void)flush();  // a failure stays in failed_, reported by close()
    }
    return buffer_.get() + used_;
}

bool OutputFile::flush() {
    if (!failed_ && used_ > 0) {
        failed_ = !file_.isOpen() || !writeAll(file_.fd(), buffer_.get(), used_);
    }
    used_ = 0;
    return !failed_;
}

bool OutputFile::close() {
    if (!file_.isOpen()) {
        return !failed_;
    }
    bool ok = flush();
    ok = file_.close() && ok;
    failed_ = !ok;
    return ok;
}

}  // namespace platform
