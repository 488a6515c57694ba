// The reply buffer: answers collected in a temporary file, published in one append.
#include "converter/reply_buffer.h"

#include "platform/file.h"

bool openReplyBuffer(ReplyBuffer& reply, const std::string& directory) {
    reply.path = directory + "puffer.prv";
    reply.answersPath = directory + AnswersFileName;
    reply.file = platform::openForAppend(reply.path);
    reply.failed = false;
    reply.hasAnswers = false;
    return reply.file.isOpen();
}

bool startAnswers(ReplyBuffer& reply) {
    reply.answers = platform::createTruncated(reply.answersPath);
    return reply.answers.isOpen();
}

void collectAnswer(ReplyBuffer& reply, std::string_view answer) {
    reply.hasAnswers = true;
    if (reply.failed || !platform::writeAll(reply.answers.fd(), answer.data(), answer.size())) {
        reply.failed = true;
    }
}

AnswersPublished publishAnswers(ReplyBuffer& reply) {
    std::string answers;
    if (reply.hasAnswers &&
        (!reply.answers.close() || !platform::readWholeFile(reply.answersPath, answers))) {
        return AnswersPublished::Failed;
    }
    const int64_t size = platform::sizeOfFile(reply.file);
    if (size >= 0 && platform::writeAll(reply.file.fd(), answers.data(), answers.size()) &&
        reply.file.close()) {
        return AnswersPublished::Yes;
    }
    // A full disk may have taken a part of the answers.
    const bool restored =
        size >= 0 && platform::truncateFile(reply.file, static_cast<uint64_t>(size));
    return restored ? AnswersPublished::Failed : AnswersPublished::FailedAndNotRestored;
}

bool discardAnswers(ReplyBuffer& reply) {
    // Deleted while still open, since its contents no longer matter.
    const bool deleted = platform::deleteFile(reply.answersPath);
    reply.answers = platform::FileHandle();
    return deleted;
}
