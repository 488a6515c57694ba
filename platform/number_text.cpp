// Decimal and hexadecimal digits of numbers.
#include "platform/number_text.h"

namespace platform {

namespace {

// Both appenders write the digits into a local buffer and pass the view here, where missing zeros
// go in front: 7 with minDigits 3 gives "007", while 1234 is appended uncut.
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
    appendPadded(text, digitsOf<16>(value, buffer), minDigits);
}

}  // namespace platform
