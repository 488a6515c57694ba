// Key codes as the PC BIOS reports them: scan code times 256 plus the character (0 for function
// and cursor keys). Dialog and help tables name keys by these 16-bit numbers.
#pragma once

#include <cstdint>

namespace tui {

using KeyCode = uint16_t;

// Modifier bits carried beside the key code (Event::key.modifiers).
enum : uint8_t {
    kbShiftMod = 0x01,
    kbCtrlMod = 0x02,
    kbAltMod = 0x04,
};

enum : KeyCode {
    kbNoKey = 0x0000,
    kbEsc = 0x011B,
    kbAltSpace = 0x0200,
    kbCtrlIns = 0x0400,
    kbShiftIns = 0x0500,
    kbCtrlDel = 0x0600,
    kbShiftDel = 0x0700,
    kbAltBack = 0x0800,
    kbBack = 0x0E08,
    kbCtrlBack = 0x0E7F,
    kbShiftTab = 0x0F00,
    kbTab = 0x0F09,
    kbCtrlEnter = 0x1C0A,
    kbEnter = 0x1C0D,
    kbF1 = 0x3B00,
    kbF2 = 0x3C00,
    kbF3 = 0x3D00,
    kbF4 = 0x3E00,
    kbF5 = 0x3F00,
    kbF6 = 0x4000,
    kbF7 = 0x4100,
    kbF8 = 0x4200,
    kbF9 = 0x4300,
    kbF10 = 0x4400,
    kbHome = 0x4700,
    kbUp = 0x4800,
    kbPgUp = 0x4900,
    kbLeft = 0x4B00,
    kbRight = 0x4D00,
    kbEnd = 0x4F00,
    kbDown = 0x5000,
    kbPgDn = 0x5100,
    kbIns = 0x5200,
    kbDel = 0x5300,
    kbShiftF1 = 0x5400,  // Shift-F1 .. Shift-F10: 0x5400 .. 0x5D00
    kbCtrlF1 = 0x5E00,   // Ctrl-F1 .. Ctrl-F10: 0x5E00 .. 0x6700
    kbAltF1 = 0x6800,    // Alt-F1 .. Alt-F10: 0x6800 .. 0x7100
    kbCtrlLeft = 0x7300,
    kbCtrlRight = 0x7400,
    kbCtrlEnd = 0x7500,
    kbCtrlPgDn = 0x7600,
    kbCtrlHome = 0x7700,
    kbAlt1 = 0x7800,  // Alt-1 .. Alt-0: 0x7800 .. 0x8100
    kbCtrlPgUp = 0x8400,
    kbF11 = 0x8500,
    kbF12 = 0x8600,
    kbShiftF11 = 0x8700,
    kbShiftF12 = 0x8800,
    kbCtrlF11 = 0x8900,
    kbCtrlF12 = 0x8A00,
    kbAltF11 = 0x8B00,
    kbAltF12 = 0x8C00,
    kbCtrlUp = 0x8D00,
    kbCtrlDown = 0x9100,
    kbCtrlTab = 0x9400,
    kbAltTab = 0xA500,
};

constexpr KeyCode FunctionKey(int n) {
    return KeyCode(kbF1 + (n - 1) * 0x100);
}
constexpr KeyCode ShiftFunctionKey(int n) {
    return KeyCode(kbShiftF1 + (n - 1) * 0x100);
}
constexpr KeyCode CtrlFunctionKey(int n) {
    return KeyCode(kbCtrlF1 + (n - 1) * 0x100);
}
constexpr KeyCode AltFunctionKey(int n) {
    return KeyCode(kbAltF1 + (n - 1) * 0x100);
}

// The key code of Alt with a letter or digit ('a'..'z', 'A'..'Z', '0'..'9'), 0 for others:
// the scan code of the key with no character.
KeyCode AltKeyFor(char c);
// The character whose Alt key has this code ('A'..'Z', '0'..'9'), or 0 when it is none.
char CharForAltKey(KeyCode code);
// The key code of a typed character (a code page 437 byte from 20 hex up): the scan code of its
// key on the US PC keyboard times 256 plus the byte ('a' is 0x1E61, 'A' 0x1E41, '!' 0x0221);
// scan code 0 for characters that keyboard has no key for ('\x94' is 0x0094).
KeyCode KeyForChar(uint8_t ch);
// The key code of a Ctrl letter (Ctrl-A .. Ctrl-Z: the letter's scan code and 1 .. 26).
KeyCode CtrlKeyFor(char letter);

}  // namespace tui
