// Buffered line reading on a plain descriptor, so that a read error is told from the end.
#include "gateway/text_line_reader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

constexpr int CtrlZ = 26;

}  // namespace

bool TextLineReader::Open(std::string_view path) {
    platform::FileHandle file = platform::openForRead(path);
    struct stat info;
    if (file.isOpen() && (::fstat(file.fd(), &info) != 0 || S_ISDIR(info.st_mode))) {
        (void)file.close();  // refused unread: a failed close loses nothing
    }
    return Open(std::move(file));
}

bool TextLineReader::Open(platform::FileHandle file) {
    file_ = std::move(file);
    if (file_.isOpen() && ::lseek(file_.fd(), 0, SEEK_SET) != 0) {
        (void)file_.close();  // refused unread: a failed close loses nothing
    }
    ended_ = failed_ = false;
    next_ = end_ = 0;
    return file_.isOpen();
}

int TextLineReader::Peek() {
    while (next_ == end_ && !ended_) {
        const ssize_t got = file_.isOpen() ? ::read(file_.fd(), buffer_, sizeof buffer_) : 0;
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            failed_ = failed_ || got < 0;
            ended_ = true;
            break;
        }
        next_ = 0;
        end_ = static_cast<size_t>(got);
    }
    if (ended_) {
        return -1;
    }
    const int byte = static_cast<unsigned char>(buffer_[next_]);
    if (ctrlZEnds_ && byte == CtrlZ) {
        ended_ = true;
        return -1;
    }
    return byte;
}

bool TextLineReader::AtEnd() {
    return Peek() < 0;
}

void TextLineReader::ReadLine(std::string& line) {
    line.clear();
    size_t length = 0;  // characters of the line, including those beyond the limit
    bool lastWasCr = false;
    for (int byte = Peek(); byte >= 0; byte = Peek()) {
        ++next_;
        if (byte == '\n') {
            // The CR of a CR LF ending belongs to the ending, not to the line.
            if (lastWasCr && length <= limit_) {
                line.pop_back();
            }
            return;
        }
        if (length < limit_) {
            line += static_cast<char>(byte);
        }
        ++length;
        lastWasCr = byte == '\r';
    }
}
