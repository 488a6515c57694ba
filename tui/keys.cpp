// Alt and Ctrl key codes of the letters and digits, from the PC keyboard's scan codes.
#include "tui/keys.h"

#include <cstring>
#include <initializer_list>

namespace tui {

namespace {

// Letters in scan-code order of their rows, with the scan code of each row's first key.
struct KeyRow {
    const char* letters;
    uint8_t firstScan;
};
constexpr KeyRow LetterRows[] = {{"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x1E}, {"ZXCVBNM", 0x2C}};

uint8_t ScanCodeOfLetter(char c) {
    if (c >= 'a' && c <= 'z') {
        c = char(c - 'a' + 'A');
    }
    for (const KeyRow& row : LetterRows) {
        if (const char* at = c != 0 ? std::strchr(row.letters, c) : nullptr) {
            return uint8_t(row.firstScan + (at - row.letters));
        }
    }
    return 0;
}

// The other characters of the US keyboard: each row of keys unshifted, then shifted, with the
// scan code of the row's first key.
struct SymbolRow {
    const char* plain;
    const char* shifted;
    uint8_t firstScan;
};
constexpr SymbolRow SymbolRows[] = {
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"[]", "{}", 0x1A},
    {";'`", ":\"~", 0x27},
    {"\\", "|", 0x2B},
    {",./", "<>?", 0x33},
    {" ", " ", 0x39},
};

uint8_t ScanCodeOfSymbol(char c) {
    for (const SymbolRow& row : SymbolRows) {
        for (const char* keys : {row.plain, row.shifted}) {
            if (const char* at = std::strchr(keys, c)) {
                return uint8_t(row.firstScan + (at - keys));
            }
        }
    }
    return 0;
}

}  // namespace

KeyCode AltKeyFor(char c) {
    if (c >= '1' && c <= '9') {
        return KeyCode(kbAlt1 + (c - '1') * 0x100);
    }
    if (c == '0') {
        return KeyCode(kbAlt1 + 9 * 0x100);
    }
    return KeyCode(ScanCodeOfLetter(c) << 8);
}

char CharForAltKey(KeyCode code) {
    if ((code & 0xFF) != 0) {
        return 0;
    }
    uint8_t scan = uint8_t(code >> 8);
    if (scan >= 0x78 && scan <= 0x81) {
        return scan == 0x81 ? '0' : char('1' + (scan - 0x78));
    }
    for (const KeyRow& row : LetterRows) {
        size_t count = std::strlen(row.letters);
        if (scan >= row.firstScan && scan < row.firstScan + count) {
            return row.letters[scan - row.firstScan];
        }
    }
    return 0;
}

KeyCode KeyForChar(uint8_t ch) {
    uint8_t scan = 0;
    if (ch >= 0x20 && ch < 0x7F) {
        char c = char(ch);
        scan = ScanCodeOfLetter(c);
        if (scan == 0) {
            scan = ScanCodeOfSymbol(c);
        }
    }
    return KeyCode(scan << 8 | ch);
}

KeyCode CtrlKeyFor(char letter) {
    uint8_t scan = ScanCodeOfLetter(letter);
    if (scan == 0) {
        return 0;
    }
    char upper = letter >= 'a' ? char(letter - 'a' + 'A') : letter;
    return KeyCode(scan << 8 | (upper - 'A' + 1));
}

}  // namespace tui
