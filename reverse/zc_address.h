// The characters of ZConnect addresses and board names, and the check of a whole address.
#pragma once

#include <string_view>

// A character that ZConnect allows in the user part of an address, without the reserved "!" and
// "%": 21 to 7C hex except " ( ) , / < > @ [ \ ] ' ` ! % {.
constexpr bool isLocalPartChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x21 || byte > 0x7C) {
        return false;
    }
    return std::string_view("\"(),/<>@[\\]'`!%{").find(c) == std::string_view::npos;
}

// A local-part character, "!" or "%": what an address given in full may use in its user part.
constexpr bool isAddressChar(char c) {
    return isLocalPartChar(c) || c == '!' || c == '%';
}

constexpr bool isHostChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.';
}

// A character of a board name; the point only where boards spell area tags with their points.
constexpr bool isBoardChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("/_!+-.").find(c) != std::string_view::npos;
}

// True when the text is a non-empty run of characters that all pass `test`.
template <typename Test>
constexpr bool isRunOf(std::string_view text, Test test) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!test(c)) {
            return false;
        }
    }
    return true;
}

// At least one "@"; address characters in front of the last one, host characters behind it that
// neither begin nor end with ".".
constexpr bool isValidAddress(std::string_view text) {
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const std::string_view host = text.substr(at + 1);
    return isRunOf(text.substr(0, at), isAddressChar) && isRunOf(host, isHostChar) &&
           host.front() != '.' && host.back() != '.';
}
