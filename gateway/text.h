// Small text helpers of the converters: cutting to a limit or at a NUL, blanks, and the
// case-blind test of an ending. Letter case of A to Z itself is platform/ascii_case.h.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ascii_case.h"

// A blank or a tab, the white space of header values, list lines and map lines.
constexpr bool isBlankOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Cuts the text to at most `limit` characters.
inline void cutTo(std::string& text, size_t limit) {
    if (text.size() > limit) {
        text.resize(limit);
    }
}

// The text cut to at most `limit` characters.
inline std::string_view prefixOf(std::string_view text, size_t limit) {
    return text.substr(0, limit);
}

// The text up to its first NUL, as a C string would end there.
inline std::string_view untilNul(std::string_view text) {
    return text.substr(0, text.find('\0'));
}

// The position where `suffix` begins at the end of `text` (letters a to z in either case); none
// when the text does not end with it.
inline std::optional<size_t> endsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    if (text.size() < suffix.size()) {
        return std::nullopt;
    }
    const size_t start = text.size() - suffix.size();
    if (!platform::equalIgnoringCase(text.substr(start), suffix)) {
        return std::nullopt;
    }
    return start;
}
