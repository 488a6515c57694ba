// The reply buffer puffer.prv, into which the answers to gate commands go.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file.h"

// The reply buffer puffer.prv, opened for appending for one run. Each answer is appended with a
// single write; after a failed write the buffer can be cut back to its length at opening.
struct ReplyBuffer {
    std::string path;
    platform::FileHandle file;
    uint64_t sizeAtOpen = 0;
    bool failed = false;
};

// Opens (creating when missing) the reply buffer for appending; false when it cannot be opened.
bool openReplyBuffer(ReplyBuffer& reply, const std::string& path);
// Appends one whole answer; a failure is remembered in `failed`.
void appendToReplyBuffer(ReplyBuffer& reply, std::string_view answer);
// Cuts the reply buffer back to the length it had when it was opened.
void restoreReplyBuffer(ReplyBuffer& reply);
