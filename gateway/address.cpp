// Fido addresses in their text form and their Internet form.
#include "gateway/address.h"

#include <algorithm>

#include "platform/number_text.h"

namespace {

constexpr size_t MaxAddressText = 99;

// Reads the run of decimal digits at `pos` (an empty run reads as 0) and moves `pos` behind it.
// False when the number does not fit into 16 bits.
bool readNumber(std::string_view text, size_t& pos, uint16_t& number) {
    uint32_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        value = value * 10 + static_cast<uint32_t>(text[pos] - '0');
        if (value > 0xFFFF) {
            return false;
        }
        ++pos;
    }
    number = static_cast<uint16_t>(value);
    return true;
}

// True when the character at `pos` is `c`; `pos` then moves behind it.
bool take(std::string_view text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

// Like take, for a letter in either case.
bool takeLetter(std::string_view text, size_t& pos, char lower) {
    return take(text, pos, lower) || take(text, pos, static_cast<char>(lower - 32));
}

bool isUnknown(const FidoAddress& address) {
    return address.zone == ADDR_UNSET || address.net == ADDR_UNSET || address.node == ADDR_UNSET;
}

}  // namespace

bool parseFidoAddress(std::string_view text, FidoAddress& out) {
    if (text.size() > MaxAddressText) {
        return false;
    }
    FidoAddress result;
    size_t pos = 0;
    if (!readNumber(text, pos, result.zone) || !take(text, pos, ':') ||
        !readNumber(text, pos, result.net) || !take(text, pos, '/') ||
        !readNumber(text, pos, result.node)) {
        return false;
    }
    result.point = ADDR_UNSET;
    if (take(text, pos, '.') && !readNumber(text, pos, result.point)) {
        return false;
    }
    if (pos != text.size()) {
        return false;
    }
    out = result;
    return true;
}

std::string formatFidoAddress(const FidoAddress& address) {
    std::string text;
    appendFidoAddress(text, address);
    return text;
}

void appendFidoAddress(std::string& text, const FidoAddress& address) {
    if (isUnknown(address)) {
        text += "UNKNOWN";
        return;
    }
    appendFidoAddressNumbers(text, address);
}

void appendFidoAddressNumbers(std::string& text, const FidoAddress& address) {
    platform::appendDecimal(text, address.zone);
    text += ':';
    platform::appendDecimal(text, address.net);
    text += '/';
    platform::appendDecimal(text, address.node);
    if (address.point != ADDR_UNSET) {
        text += '.';
        platform::appendDecimal(text, address.point);
    }
}

bool parseInternetAddress(std::string_view text, FidoAddress& out) {
    if (text.size() > MaxAddressText) {
        return false;
    }
    FidoAddress result;
    size_t pos = 0;
    result.point = ADDR_UNSET;
    if (takeLetter(text, pos, 'p') &&
        (!readNumber(text, pos, result.point) || !take(text, pos, '.'))) {
        return false;
    }
    if (!takeLetter(text, pos, 'f') || !readNumber(text, pos, result.node) ||
        !take(text, pos, '.') || !takeLetter(text, pos, 'n') ||
        !readNumber(text, pos, result.net) || !take(text, pos, '.') ||
        !takeLetter(text, pos, 'z') || !readNumber(text, pos, result.zone)) {
        return false;
    }
    if (pos != text.size()) {
        return false;
    }
    out = result;
    return true;
}

std::string formatInternetAddress(const FidoAddress& address) {
    std::string text;
    appendInternetAddress(text, address);
    return text;
}

namespace {

// Writes the letter and the decimal digits of an address part at `p`; returns the end.
char* putPart(char* p, char letter, uint16_t number) {
    platform::DigitBuffer buffer;
    const std::string_view digits = platform::decimalDigits(number, buffer);
    *p++ = letter;
    return std::copy(digits.begin(), digits.end(), p);
}

}  // namespace

void appendInternetAddress(std::string& text, const FidoAddress& address) {
    if (isUnknown(address)) {
        text += "unknown";
        return;
    }
    // "p65535.f65535.n65535.z65535" at the longest.
    char out[32];
    char* p = out;
    if (address.point != ADDR_UNSET) {
        p = putPart(p, 'p', address.point);
        *p++ = '.';
    }
    p = putPart(p, 'f', address.node);
    *p++ = '.';
    p = putPart(p, 'n', address.net);
    *p++ = '.';
    p = putPart(p, 'z', address.zone);
    text.append(out, static_cast<size_t>(p - out));
}

bool sameFidoAddress(const FidoAddress& a, const FidoAddress& b) {
    return a.zone == b.zone && a.net == b.net && a.node == b.node && a.point == b.point;
}
