// Fido addresses in their text form and their Internet form.
#include "gateway/address.h"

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

// The number of decimal digits of a 16-bit number.
size_t digitCount(uint16_t number) {
    return number >= 10000 ? 5 : number >= 1000 ? 4 : number >= 100 ? 3 : number >= 10 ? 2 : 1;
}

// Reads the whole text as an address; its zone and colon only when `zone` gives none.
bool readAddress(std::string_view text, const uint16_t* zone, FidoAddress& out) {
    FidoAddress result;
    size_t pos = 0;
    if (zone != nullptr) {
        result.zone = *zone;
    } else if (!readNumber(text, pos, result.zone) || !take(text, pos, ':')) {
        return false;
    }
    if (!readNumber(text, pos, result.net) || !take(text, pos, '/') ||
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

}  // namespace

bool parseFidoAddress(std::string_view text, FidoAddress& out) {
    return text.size() <= MaxAddressText && readAddress(text, nullptr, out);
}

bool parseFidoAddressInZone(std::string_view text, uint16_t zone, FidoAddress& out) {
    return digitCount(zone) + 1 + text.size() <= MaxAddressText && readAddress(text, &zone, out);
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
    *p++ = letter;
    char* const end = p + digitCount(number);
    for (char* digit = end; digit != p; number = static_cast<uint16_t>(number / 10)) {
        *--digit = static_cast<char>('0' + number % 10);
    }
    return end;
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
