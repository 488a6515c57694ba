// The keys a terminal reports, by escape sequence or by their ncurses name, and the PC key codes
// they become.
#pragma once

#include <cstdint>
#include <string_view>

#include "tui/event.h"

namespace tui {

// Function, cursor and edit keys as the terminal names them, before modifiers are applied.
enum class TermKey : uint8_t {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Tab,
    Backspace,
    Enter,
    Esc,
};

// The key event of a terminal key held with the modifiers (kbShiftMod, kbCtrlMod, kbAltMod):
// the PC key code of the strongest modifier (Alt, then Ctrl, then Shift; Shift with the cursor
// keys keeps the plain code and is told by the modifier), every modifier in `modifiers`, and the
// code's low byte as the character (Tab 09, Backspace 08, Enter 0D, Esc 1B).
KeyEvent KeyEventOf(TermKey key, uint8_t modifiers);

// The key event of a typed character (a Unicode character, control characters included) with
// or without Alt; false when it is no key (a character code page 437 lacks). Ctrl-H, Ctrl-I,
// Ctrl-M and Ctrl-[ are Backspace, Tab, Enter and Esc, DEL is Backspace, Ctrl-J is Ctrl-Enter;
// Alt with Tab is Shift-Tab, which the Linux console sends as Esc Tab. Alt with a character that
// has no Alt key code of its own (Alt-Ö) gives the character's code with kbAltMod, so views that
// insert text must leave keys with kbAltMod alone.
bool KeyEventOfChar(char32_t ch, bool alt, KeyEvent& key);

// The modifiers of an xterm modifier parameter ("CSI 1;5A": 5 is Ctrl): 1 plus the bits
// Shift 1, Alt 2, Ctrl 4, Meta 8 (taken as Alt). 0 for parameters below 2.
uint8_t ModifiersOfParameter(int parameter);

// The key of "CSI n ~" by n (VT220 and xterm numbering; 25 to 34, F13 to F20, are Shift-F1 to
// Shift-F8 as the Linux console sends them, with kbShiftMod in `implied`); false for others.
bool KeyOfTildeNumber(int number, TermKey& key, uint8_t& implied);
// The key of the final byte of "CSI 1;m X" or "SS3 X": cursor keys, Home, End, F1-F4 and the
// keypad's Enter (M); false for others.
bool KeyOfFinalByte(char final, TermKey& key);

// A key that ncurses decoded through terminfo, by the name keyname() gives it: "KEY_F(13)"
// (Shift-F1 by the xterm numbering F13-F24 Shift, F25-F36 Ctrl, F37-F48 Ctrl-Shift, F49-F60 Alt,
// F61-F63 Alt-Shift), "KEY_DC", "KEY_SDC", "KEY_BTAB", the extended names "kDC5", "kRIT3", ...
// False for names with no PC key.
bool KeyOfCursesName(std::string_view name, TermKey& key, uint8_t& modifiers);

}  // namespace tui
