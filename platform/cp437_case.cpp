// Capitals through a table of the accented small letters of code page 437.
#include "platform/cp437_case.h"

namespace platform {
namespace {

// Capitals of the bytes 0x80 to 0xA7; 0 keeps the byte.
constexpr uint8_t AccentedCapitals[0xA8 - 0x80] = {
    0,   0x9A, 0x90, 'A', 0x8E, 'A', 0x8F, 0x80,  // 80-87
    'E', 'E',  'E',  'I', 'I',  'I', 0,    0,     // 88-8F
    0,   0x92, 0,    'O', 0x99, 'O', 'U',  'U',   // 90-97
    'Y', 0,    0,    0,   0,    0,   0,    0,     // 98-9F
    'A', 'I',  'O',  'U', 0xA5, 0,   'A',  'O',   // A0-A7
};

}  // namespace

uint8_t capitalCp437(uint8_t byte) {
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<uint8_t>(byte - 'a' + 'A');
    }
    if (byte >= 0x80 && byte < 0xA8 && AccentedCapitals[byte - 0x80] != 0) {
        return AccentedCapitals[byte - 0x80];
    }
    return byte;
}

}  // namespace platform
