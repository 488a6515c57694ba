// Decimal and hexadecimal digits appended to a text.
#include "number_text.h"

namespace platform {

namespace {

// Appends the digits of `value` in `base`, at least `minDigits` of them.
void appendDigits(std::string& text, uint64_t value, unsigned base, unsigned minDigits) {
    constexpr char Digits[] = "0123456789abcdef";
    char digits[64];
    char* const end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = Digits[value % base];
        value /= base;
    } while (value != 0);
    const auto count = static_cast<unsigned>(end - first);
    if (minDigits > count) {
        text.append(minDigits - count, '0');
    }
    text.append(first, end);
}

}  // namespace

void appendDecimal(std::string& text, uint64_t value, unsigned minDigits) {
    appendDigits(text, value, 10, minDigits);
}

void appendHex(std::string& text, uint64_t value, unsigned minDigits) {
    appendDigits(text, value, 16, minDigits);
}

}  // namespace platform
