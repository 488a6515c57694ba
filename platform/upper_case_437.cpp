// Upper-casing through one table of the accented small letters of code page 437.
#include "platform/upper_case_437.h"

namespace platform {

namespace {

// Capitals of the bytes 0x80 to 0xA5; 0 keeps the byte.
constexpr unsigned char AccentedCapitals[0xA6 - 0x80] = {
    0,   0x9A, 0x90, 'A', 0x8E, 'A', 0x8F, 0x80,  // 80-87: ü é â ä à å ç
    'E', 'E',  'E',  'I', 'I',  'I', 0,    0,     // 88-8F: ê ë è ï î ì
    0,   0x92, 0,    'O', 0x99, 'O', 'U',  'U',   // 90-97: æ ô ö ò û ù
    'Y', 0,    0,    0,   0,    0,   0,    0,     // 98-9F: ÿ
    'A', 'I',  'O',  'U', 0xA5, 0,                // A0-A5: á í ó ú ñ
};

}  // namespace

char capitalLetter437(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'a' && byte <= 'z') {
        return static_cast<char>(byte - 'a' + 'A');
    }
    if (byte >= 0x80 && byte < 0xA6 && AccentedCapitals[byte - 0x80] != 0) {
        return static_cast<char>(AccentedCapitals[byte - 0x80]);
    }
    return c;
}

// The converters' capitals go into packets, area tags and buffers, where the indicators ª and º
// must arrive as they are; the setup program and the framework only compare keys, names and
// search text with these, and there the indicators count as the letters they are written with.
char upperCase437(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0xA6:
            return 'A';
        case 0xA7:
            return 'O';
        default:
            return capitalLetter437(c);
    }
}

}  // namespace platform
