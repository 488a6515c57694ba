// A plain forward scan: the editors' texts are at most a few megabytes, which this reads in a
// few milliseconds, and the first byte is looked for with memchr when case matters.
#include "tui/text_search.h"

#include <cstdint>
#include <cstring>

#include "platform/upper_case_437.h"
#include "tui/text_lines.h"

namespace tui {

namespace {

uint8_t Fold(char c) {
    return uint8_t(platform::upperCase437(c));
}

bool MatchesAt(std::string_view text, std::string_view what, size_t at, bool caseSensitive) {
    if (caseSensitive) {
        return std::memcmp(text.data() + at, what.data(), what.size()) == 0;
    }
    for (size_t i = 0; i < what.size(); ++i) {
        if (Fold(text[at + i]) != Fold(what[i])) {
            return false;
        }
    }
    return true;
}

bool IsWholeWord(std::string_view text, size_t at, size_t length) {
    const bool wordBefore = at > 0 && IsWordByte(uint8_t(text[at - 1]));
    const bool wordAfter = at + length < text.size() && IsWordByte(uint8_t(text[at + length]));
    return !wordBefore && !wordAfter;
}

// The next position >= at where the first byte of `what` could match, or npos.
size_t NextCandidate(std::string_view text, char first, size_t at, bool caseSensitive) {
    if (caseSensitive) {
        const void* hit = std::memchr(text.data() + at, first, text.size() - at);
        return hit == nullptr ? std::string_view::npos
                              : size_t(static_cast<const char*>(hit) - text.data());
    }
    const uint8_t folded = Fold(first);
    for (; at < text.size(); ++at) {
        if (Fold(text[at]) == folded) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace

size_t FindText(std::string_view text, std::string_view what, SearchOptions options, size_t from) {
    if (what.empty() || what.size() > text.size()) {
        return std::string_view::npos;
    }
    const size_t last = text.size() - what.size();
    for (size_t at = from; at <= last; ++at) {
        at = NextCandidate(text, what[0], at, options.caseSensitive);
        if (at == std::string_view::npos || at > last) {
            break;
        }
        if (MatchesAt(text, what, at, options.caseSensitive) &&
            (!options.wholeWords || IsWholeWord(text, at, what.size()))) {
            return at;
        }
    }
    return std::string_view::npos;
}

}  // namespace tui
