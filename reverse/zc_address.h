// The characters of ZConnect addresses and board names, and the check of a whole address.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The bytes of the user part, looked up instead of searched: every name and address of a
// converted message passes here byte by byte.
constexpr bool isLocalPartByte(unsigned char byte) {
    return byte >= 0x21 && byte <= 0x7C &&
           std::string_view("\"(),/<>@[\\]'`!%{").find(static_cast<char>(byte)) ==
               std::string_view::npos;
}

// isLocalPartByte of every byte.
inline constexpr auto LocalPartBytes = [] {
    std::array<bool, 256> bytes{};
    for (size_t byte = 0; byte < bytes.size(); ++byte) {
        bytes[byte] = isLocalPartByte(static_cast<unsigned char>(byte));
    }
    return bytes;
}();

// A character that ZConnect allows in the user part of an address, without the reserved "!" and
// "%": 21 to 7C hex except " ( ) , / < > @ [ \ ] ' ` ! % {.
constexpr bool isLocalPartChar(char c) {
    return LocalPartBytes[static_cast<unsigned char>(c)];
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
