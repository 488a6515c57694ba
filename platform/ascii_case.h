// Letter case of the letters A to Z only, as DOS file names and the converter's keywords
// compare: every other byte, code page 437 letters too, must match exactly.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform {

constexpr char asciiUpper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The eight bytes of `word` with the letters a to z made upper case, all at once: a byte's top
// bit marks it as a small letter, which then loses the 20 hex.
constexpr uint64_t asciiUpper8(uint64_t word) {
    constexpr uint64_t Ones = 0x0101010101010101u;
    const uint64_t low7 = word & (0x7F * Ones);
    const uint64_t fromA = low7 + (0x80 - 'a') * Ones;      // top bit set from 'a' up
    const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * Ones;  // top bit set beyond 'z'
    const uint64_t small = fromA & ~pastZ & ~word & (0x80 * Ones);
    return word - (small >> 2);
}

// True when both texts are equal with the letters a to z compared without regard to case;
// every other byte must match exactly. Eight bytes are compared at a time.
inline bool equalIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    size_t i = 0;
    for (; i + 8 <= a.size(); i += 8) {
        uint64_t x;
        uint64_t y;
        std::memcpy(&x, a.data() + i, sizeof x);
        std::memcpy(&y, b.data() + i, sizeof y);
        if (x != y && asciiUpper8(x) != asciiUpper8(y)) {
            return false;
        }
    }
    for (; i < a.size(); ++i) {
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

}  // namespace platform
