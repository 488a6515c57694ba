// Letter case of code page 437 texts as the converters change it.
#pragma once

#include <string>

#include "platform/ascii_case.h"

// Converts to capitals in place: a to z and the code page 437 small letters, as
// platform::capitalLetter437 (the ordinal indicators 0xA6 and 0xA7 stay).
void upperCaseCp437(std::string& text);

// The byte as lowerCaseCp437 turns it: A to Z and the code page 437 capitals Ä, Ö and Ü lower
// case, every other byte unchanged.
constexpr char lowerCaseCp437(char c) {
    switch (static_cast<unsigned char>(c)) {
        case 0x8E:
            return '\x84';
        case 0x99:
            return '\x94';
        case 0x9A:
            return '\x81';
        default:
            return platform::asciiLower(c);
    }
}

// Lower-cases A to Z and the code page 437 capitals Ä, Ö and Ü, in place.
void lowerCaseCp437(std::string& text);
