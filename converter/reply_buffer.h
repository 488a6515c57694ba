// The reply buffer puffer.prv, into which the answers to gate commands go. A run's answers are
// collected in a temporary file beside it and reach puffer.prv only when the run completes, in
// one write after its packet is published: a run that is killed or fails adds nothing to it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"

struct ReplyBuffer {
    std::string path;              // puffer.prv
    std::string answersPath;       // this run's answers until they are published
    platform::FileHandle file;     // puffer.prv, open for appending
    platform::FileHandle answers;  // the temporary file
    bool hasAnswers = false;
    bool failed = false;  // an answer could not be written to the temporary file
};

// The name of the temporary file beside puffer.prv. Its point hides it from directory searches
// for files to collect; a file that a killed run left there is taken over by the next run.
inline constexpr const char* AnswersFileName = ".puffer.prv.tmp";

// Opens (creating when missing) puffer.prv in `directory` for appending; false when it cannot
// be opened.
bool openReplyBuffer(ReplyBuffer& reply, const std::string& directory);
// Creates the temporary file for the run's answers, emptying one that is left; false when it
// cannot be created.
bool startAnswers(ReplyBuffer& reply);
// Collects one whole answer; a failure is remembered in `failed`.
void collectAnswer(ReplyBuffer& reply, std::string_view answer);

// Result of publishAnswers.
enum class AnswersPublished { Yes, Failed, FailedAndNotRestored };

// Appends the collected answers to puffer.prv in one write and closes it. When that fails,
// puffer.prv is cut back to the length it had: Failed, or FailedAndNotRestored when even the cut
// failed and it holds a part of the answers.
AnswersPublished publishAnswers(ReplyBuffer& reply);

// Closes and deletes the temporary file; false when it could not be deleted (the next run
// empties it).
bool discardAnswers(ReplyBuffer& reply);
