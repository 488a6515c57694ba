// Decimal and hexadecimal digits of numbers.
#include "platform/number_text.h"

namespace platform {

namespace {

// The hexadecimal digits of `value` at the end of `buffer`.
std::string_view hexDigits(uint64_t value, DigitBuffer& buffer) {
    constexpr char Digits[] = "0123456789abcdef";
    char* const end = buffer.data() + buffer.size();
    char* first = end;
    do {
        *--first = Digits[value % 16];
        value /= 16;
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

void appendDecimal(std::string& text, uint64_t value, unsigned minDigits) {
    DigitBuffer buffer;
    appendPadded(text, decimalDigits(value, buffer), minDigits);
}

void appendHex(std::string& text, uint64_t value, unsigned minDigits) {
    DigitBuffer buffer;
    appendPadded(text, hexDigits(value, buffer), minDigits);
}

}  // namespace platform
