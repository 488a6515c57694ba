// Code page 437 letter case: capitals by table, the few small letters that lower case knows.
#include "gateway/letter_case.h"

namespace {

// Capitals of the code page 437 small letters 0x80 to 0xA5; 0 where the byte stays as it is.
constexpr unsigned char Cp437Capitals[0xA6 - 0x80] = {
    0,   0x9A, 0x90, 'A', 0x8E, 'A', 0x8F, 0x80,  // 80-87: ü é â ä à å ç
    'E', 'E',  'E',  'I', 'I',  'I', 0,    0,     // 88-8F: ê ë è ï î ì
    0,   0x92, 0,    'O', 0x99, 'O', 'U',  'U',   // 90-97: æ ô ö ò û ù
    'Y', 0,    0,    0,   0,    0,   0,    0,     // 98-9F: ÿ
    'A', 'I',  'O',  'U', 0xA5, 0,                // A0-A5: á í ó ú ñ
};

}  // namespace

void upperCaseCp437(std::string& text) {
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 'a' && byte <= 'z') {
            c = static_cast<char>(byte - 32);
        } else if (byte >= 0x80 && byte < 0xA6 && Cp437Capitals[byte - 0x80] != 0) {
            c = static_cast<char>(Cp437Capitals[byte - 0x80]);
        }
    }
}

void lowerCaseCp437(std::string& text) {
    for (char& c : text) {
        c = lowerCaseCp437(c);
    }
}
