// Decimal and hexadecimal digits appended to a text.
#include "number_text.h"

namespace platform {

namespace {

// Appends the digits of `value` in `Base`, at least `minDigits` of them. A constant base lets
// the compiler divide by multiplying.
template <unsigned Base>
void appendDigits(std::string& text, uint64_t value, unsigned minDigits) {
    constexpr char Digits[] = "0123456789abcdef";
    char digits[64];
    char* const end = digits + sizeof digits;
    char* first = end;
    do {
        *--first = Digits[value % Base];
        value /= Base;
    } while (value != 0);
    const auto count = static_cast<unsigned>(end - first);
    if (minDigits > count) {
        text.append(minDigits - count, '0');
    }
    text.append(first, end);
}

}  // namespace

void appendDecimal(std::string& text, uint64_t value, unsigned minDigits) {
    appendDigits<10>(text, value, minDigits);
}

void appendHex(std::string& text, uint64_t value, unsigned minDigits) {
    appendDigits<16>(text, value, minDigits);
}

}  // namespace platform
