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

// The digits of `value` in `Base` (10 or 16, small letters), without leading zeros, placed at
// the end of `buffer`; the view lives as long as the buffer. Inline with a constant base, so that
// the compiler divides by multiplying and a small number costs a few instructions where its
// digits are written.
template <unsigned Base>
std::string_view digitsOf(uint64_t value, DigitBuffer& buffer) {
    static_assert(Base == 10 || Base == 16);
    constexpr char Digits[] = "0123456789abcdef";
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    do {
        *--first = Digits[value % Base];
        value /= Base;
    } while (value != 0);
    return std::string_view(first, static_cast<size_t>(end - first));
}

// The decimal digits of `value`, as digitsOf gives them.
inline std::string_view decimalDigits(uint64_t value, DigitBuffer& buffer) {
    return digitsOf<10>(value, buffer);
}

// Appends `value` in decimal, with leading zeros up to `minDigits` digits.
void appendDecimal(std::string& text, uint64_t value, unsigned minDigits = 1);

// Appends `value` in lower-case hexadecimal, with leading zeros up to `minDigits` digits.
void appendHex(std::string& text, uint64_t value, unsigned minDigits = 1);

}  // namespace platform
