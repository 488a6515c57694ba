// Small text helpers of the converter: letter case of A to Z only, and cutting to a limit.
#pragma once

#include <string>
#include <string_view>

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
}
constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
}

// True when both texts are equal with the letters a to z compared without regard to case;
// every other byte must match exactly.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (asciiUpper(a[i]) != asciiUpper(b[i])) {
            return false;
        }
    }
    return true;
}

// True when `text` begins with `prefix`, compared as equalIgnoringCase does.
inline bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalIgnoringCase(text.substr(0, prefix.size()), prefix);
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
