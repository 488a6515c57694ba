// Upper-casing through a table of the accented small letters of code page 437.
#include "platform/upper_case_437.h"

namespace platform {

namespace {

// Capitals of the bytes 0x80 to 0xA7; 0 keeps the byte.
constexpr unsigned char AccentedCapitals[0xA8 - 0x80] = {
    0,   0x9A, 0x90, 'A', 0x8E, 'A', 0x8F, 0x80,  // 80-87
    'E', 'E',  'E',  'I', 'I',  'I', 0,    0,     // 88-8F
    0,   0x92, 0,    'O', 0x99, 'O', 'U',  'U',   // 90-97
    'Y', 0,    0,    0,   0,    0,   0,    0,     // 98-9F
    'A', 'I',  'O',  'U', 0xA5, 0,   'A',  'O',   // A0-A7
};

}  // namespace

char upperCase437(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>(byte - 'a' + 'A');
    }
    if (byte >= 0x80 && byte < 0xA8 && AccentedCapitals[byte - 0x80] != 0) {
        return static_cast<char>(AccentedCapitals[byte - 0x80]);
    }
    return c;
}

}  // namespace platform
