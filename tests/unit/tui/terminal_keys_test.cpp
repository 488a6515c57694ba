/*
 * Checks the translation of terminal input into key codes: characters to scan code plus character,
 * named keys with modifiers to key events, and the modifier number of an escape sequence to
 * modifier bits. Each test walks a table and is independent of the others.
 */
#include "tui/terminal_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace tui;

// The high byte is the scan code of the physical key, the low byte the character. '1' and '!'
// share a key, hence 0x0231 and 0x0221.
TEST(KeyForChar, TypedCharactersCarryTheirKeysScanCode) {
    struct Case {
        char ch;
        KeyCode code;
    } cases[] = {
        {'a', 0x1E61}, {'Z', 0x2C5A}, {'q', 0x1071}, {'m', 0x326D}, {'1', 0x0231},  {'0', 0x0B30},
        {'!', 0x0221}, {')', 0x0B29}, {'-', 0x0C2D}, {'_', 0x0C5F}, {'=', 0x0D3D},  {'[', 0x1A5B},
        {'}', 0x1B7D}, {';', 0x273B}, {'"', 0x2822}, {'~', 0x297E}, {'\\', 0x2B5C}, {'|', 0x2B7C},
        {',', 0x332C}, {'?', 0x353F}, {' ', 0x3920},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(KeyForChar(uint8_t(c.ch)), c.code);
    }
    EXPECT_EQ(KeyForChar(0x94), 0x0094);  // ö: no key on the US keyboard
}

// Alt wins over Ctrl, and Ctrl over Shift. The event still reports all modifiers passed in, even
// where the code ignores them, as for Shift+Home.
TEST(KeyEventOf, StrongestModifierPicksTheCode) {
    struct Case {
        TermKey key;
        uint8_t modifiers;
        KeyCode code;
        uint8_t charCode;
    } cases[] = {
        {TermKey::F1, kbShiftMod | kbCtrlMod, kbCtrlF1, 0},
        {TermKey::F2, kbAltMod | kbCtrlMod, AltFunctionKey(2), 0},
        {TermKey::Tab, 0, kbTab, 0x09},
        {TermKey::Tab, kbShiftMod, kbShiftTab, 0},
        {TermKey::Backspace, 0, kbBack, 0x08},
        {TermKey::Backspace, kbCtrlMod, kbCtrlBack, 0x7F},
        {TermKey::Enter, 0, kbEnter, 0x0D},
        {TermKey::Esc, 0, kbEsc, 0x1B},
        {TermKey::Home, kbShiftMod, kbHome, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        const KeyEvent key = KeyEventOf(c.key, c.modifiers);
        EXPECT_EQ(key.code, c.code);
        EXPECT_EQ(key.modifiers, c.modifiers);
        EXPECT_EQ(key.charCode, c.charCode);
    }
}

// The parameter is one more than a bit mask of Shift 1, Alt 2, Ctrl 4 and Meta 8. So 6 gives 5,
// Ctrl and Shift; 17 gives 16, which matches no known modifier.
TEST(ModifiersOfParameter, XtermEncoding) {
    struct Case {
        int parameter;
        uint8_t modifiers;
    } cases[] = {
        {0, 0},
        {1, 0},
        {2, kbShiftMod},
        {3, kbAltMod},
        {4, kbShiftMod | kbAltMod},
        {5, kbCtrlMod},
        {6, kbCtrlMod | kbShiftMod},
        {7, kbCtrlMod | kbAltMod},
        {9, kbAltMod},  // Meta
        {17, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(ModifiersOfParameter(c.parameter), c.modifiers);
    }
}

}  // namespace
