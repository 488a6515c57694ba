// Numbers as printf's "%0*llu" and "%0*llx" would write them, without its cost: for the numbers
// that every converted message carries.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Room for the digits of any 64-bit number.
using DigitBuffer = std::array<char, 20>;

// The decimal digits of `value` (no leading zeros), placed at the end of `buffer`; the view
// lives as long as the buffer. Inline, so that the compiler divides by multiplying and a small
// number costs a few instructions where its digits are written.
inline std::string_view decimalDigits(uint64_t value, DigitBuffer& buffer) {
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    do {
        *--first = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    return std::string_view(first, static_cast<size_t>(end - first));
}

// Appends `value` in decimal, with leading zeros up to `minDigits` digits.
void appendDecimal(std::string& text, uint64_t value, unsigned minDigits = 1);

// Appends `value` in lower-case hexadecimal, with leading zeros up to `minDigits` digits.
void appendHex(std::string& text, uint64_t value, unsigned minDigits = 1);

}  // namespace platform
