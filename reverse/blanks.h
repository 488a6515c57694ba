// Blanks and control bytes at the edges and inside the texts of Fido messages.
#pragma once

#include <string>
#include <string_view>

#include "gateway/text.h"

// The text without blanks at both ends.
constexpr std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The text without blanks at its end.
constexpr std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The text without blanks and tabs at both ends.
constexpr std::string_view trimBlanksAndTabs(std::string_view text) {
    while (!text.empty() && isBlankOrTab(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlankOrTab(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Sets `out` to the text without the bytes below 20 hex, keeping the storage of `out`.
inline void assignWithoutControlBytes(std::string& out, std::string_view text) {
    out.resize(text.size());
    char* kept = out.data();
    // Every byte is written and the next one goes over a control byte: no branch on the bytes.
    for (const char c : text) {
        *kept = c;
        kept += static_cast<unsigned char>(c) >= 0x20 ? 1 : 0;
    }
    out.resize(static_cast<size_t>(kept - out.data()));
}

// The text without the bytes below 20 hex.
inline std::string withoutControlBytes(std::string_view text) {
    std::string result;
    assignWithoutControlBytes(result, text);
    return result;
}
