// The reply buffer: one whole answer per write, and cutting it back after a failure.
#include "reply_buffer.h"

#include "platform/file.h"

bool openReplyBuffer(ReplyBuffer& reply, const std::string& path) {
    reply.path = path;
    reply.file = platform::openForAppend(path);
    const int64_t size = platform::sizeOfFile(reply.file);
    reply.sizeAtOpen = size > 0 ? static_cast<uint64_t>(size) : 0;
    reply.failed = false;
    return reply.file.isOpen();
}

void appendToReplyBuffer(ReplyBuffer& reply, std::string_view answer) {
    if (reply.failed || !platform::writeAll(reply.file.fd(), answer.data(), answer.size())) {
        reply.failed = true;
    }
}

void restoreReplyBuffer(ReplyBuffer& reply) {
    platform::truncateFile(reply.file, reply.sizeAtOpen);
}
