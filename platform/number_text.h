// Appending numbers to a text as printf's "%0*llu" and "%0*llx" would, without its cost: for the
// numbers that every converted message carries.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Appends `value` in decimal, with leading zeros up to `minDigits` digits.
void appendDecimal(std::string& text, uint64_t value, unsigned minDigits = 1);

// Appends `value` in lower-case hexadecimal, with leading zeros up to `minDigits` digits.
void appendHex(std::string& text, uint64_t value, unsigned minDigits = 1);

}  // namespace platform
