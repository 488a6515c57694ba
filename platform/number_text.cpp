// Decimal and hexadecimal digits of numbers.
#include "platform/number_text.h"

namespace platform {

namespace {

// The digits of `value` in `Base` at the end of `buffer`. A constant base lets the compiler
// divide by multiplying.
template <unsigned Base>
std::string_view digitsOf(uint64_t value, DigitBuffer& buffer) {
    constexpr char Digits[] = "0123456789abcdef";
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    do {
        *--first = Digits[value % Base];
        value /= Base;
    } while (value != 0);
    return std::string_view(first, static_cast<size_t>(end - first));
}

void appendPadded(std::string& text, std::string_view digits, unsigned minDigits) {
    if (minDigits > digits.size()) {
        text.append(minDigits - digits.size(), '0');
    }
    text += digits;
}

}  // namespace

std::string_view decimalDigits(uint64_t value, DigitBuffer& buffer) {
    return digitsOf<10>(value, buffer);
}

void appendDecimal(std::string& text, uint64_t value, unsigned minDigits) {
    DigitBuffer buffer;
    appendPadded(text, digitsOf<10>(value, buffer), minDigits);
}

void appendHex(std::string& text, uint64_t value, unsigned minDigits) {
    DigitBuffer buffer;
    appendPadded(text, digitsOf<16>(value, buffer), minDigits);
}

}  // namespace platform
