// Terminal keys to PC key codes: one row of codes per key, and the ncurses key names.
#include "tui/terminal_keys.h"

#include <charconv>

#include "tui/cp437.h"

namespace tui {

namespace {

// The PC key codes of a key alone and with Shift, Ctrl or Alt.
struct KeyCodes {
    // KeyEventOf takes exactly one of the four, so Ctrl-Shift has no code of its own: it gets the
    // Ctrl code, and only the event's modifiers tell that Shift was held too.
    KeyCode plain, shift, ctrl, alt;
};

// In TermKey order.
constexpr KeyCodes CodesOfKeys[] = {
    {kbF1, kbShiftF1, kbCtrlF1, kbAltF1},
    {kbF2, ShiftFunctionKey(2), CtrlFunctionKey(2), AltFunctionKey(2)},
    {kbF3, ShiftFunctionKey(3), CtrlFunctionKey(3), AltFunctionKey(3)},
    {kbF4, ShiftFunctionKey(4), CtrlFunctionKey(4), AltFunctionKey(4)},
    {kbF5, ShiftFunctionKey(5), CtrlFunctionKey(5), AltFunctionKey(5)},
    {kbF6, ShiftFunctionKey(6), CtrlFunctionKey(6), AltFunctionKey(6)},
    {kbF7, ShiftFunctionKey(7), CtrlFunctionKey(7), AltFunctionKey(7)},
    {kbF8, ShiftFunctionKey(8), CtrlFunctionKey(8), AltFunctionKey(8)},
    {kbF9, ShiftFunctionKey(9), CtrlFunctionKey(9), AltFunctionKey(9)},
    {kbF10, ShiftFunctionKey(10), CtrlFunctionKey(10), AltFunctionKey(10)},
    {kbF11, kbShiftF11, kbCtrlF11, kbAltF11},
    {kbF12, kbShiftF12, kbCtrlF12, kbAltF12},
    {kbUp, kbUp, kbCtrlUp, 0x9800},
    {kbDown, kbDown, kbCtrlDown, 0xA000},
    {kbLeft, kbLeft, kbCtrlLeft, 0x9B00},
    {kbRight, kbRight, kbCtrlRight, 0x9D00},
    {kbHome, kbHome, kbCtrlHome, 0x9700},
    {kbEnd, kbEnd, kbCtrlEnd, 0x9F00},
    {kbPgUp, kbPgUp, kbCtrlPgUp, 0x9900},
    {kbPgDn, kbPgDn, kbCtrlPgDn, 0xA100},
    {kbIns, kbShiftIns, kbCtrlIns, 0xA200},
    {kbDel, kbShiftDel, kbCtrlDel, 0xA300},
    {kbTab, kbShiftTab, kbCtrlTab, kbAltTab},
    {kbBack, kbBack, kbCtrlBack, kbAltBack},
    {kbEnter, kbEnter, kbCtrlEnter, 0x1C00},
    {kbEsc, kbEsc, kbEsc, 0x0100},
};

// The Ctrl keys of the control characters 1C to 1F (Ctrl-\, Ctrl-], Ctrl-^, Ctrl-_).
constexpr KeyCode CtrlSymbolKeys[] = {0x2B1C, 0x1B1D, 0x071E, 0x0C1F};

// The low byte of a PC key code doubles as the character: 0x2B1C carries 1C, while a code such as
// 0x9800 carries 0, that is, no character.
KeyEvent MakeKey(KeyCode code, uint8_t modifiers) {
    KeyEvent key;
    key.code = code;
    key.modifiers = modifiers;
    key.charCode = uint8_t(code & 0xFF);
    return key;
}

// The key of a control character, or false for one that is no key.
bool ControlKey(char32_t ch, uint8_t alt, KeyEvent& key) {
    // The characters with a key of their own come first. Left to the letter formula at the end,
    // 08, 09 and 0D would become Ctrl-H, Ctrl-I and Ctrl-M instead of Backspace, Tab and Enter.
    switch (ch) {
        case 0x08:
        case 0x7F:
            key = KeyEventOf(TermKey::Backspace, alt);
            return true;
        case 0x09:
            // Shift replaces Alt here instead of joining it: with Alt still set, KeyEventOf would
            // choose the Alt code before it looked at Shift.
            key = KeyEventOf(TermKey::Tab, alt != 0 ? kbShiftMod : 0);
            return true;
        case 0x0A:
            // With Alt as well, the event gets Enter's Alt code, since Alt outranks Ctrl, but
            // keeps both modifiers.
            key = KeyEventOf(TermKey::Enter, uint8_t(kbCtrlMod | alt));
            return true;
        case 0x0D:
            key = KeyEventOf(TermKey::Enter, alt);
            return true;
        case 0x1B:
            key = KeyEventOf(TermKey::Esc, alt);
            return true;
        case 0x00:
            // NUL must not reach the letter formula, which would make '@' of it. The low byte of
            // this code is 0, so charCode is 0 like the character itself.
            key = MakeKey(0x0300, uint8_t(kbCtrlMod | alt));
            return true;
        default:
            break;
    }
    // These four follow 1A, the last letter (Z), and 1B, which was taken as Esc above. The offset
    // from 1C is the index: 1D gives entry 1, 0x1B1D.
    if (ch >= 0x1C && ch <= 0x1F) {
        key = MakeKey(CtrlSymbolKeys[ch - 0x1C], uint8_t(kbCtrlMod | alt));
        return true;
    }
    // KeyEventOfChar lets in only characters below 20 and 7F, so what is left here lies between 01
    // and 1A and maps to a letter: 03 gives 'A' + 3 - 1, which is 'C'.
    key = MakeKey(CtrlKeyFor(char('A' + ch - 1)), uint8_t(kbCtrlMod | alt));
    return true;
}

// KeyEventOfChar reads a result of 0 as "no Alt code" and then falls back to the bare character.
// Blank, minus and equals have their codes here and are not passed on to AltKeyFor.
KeyCode AltCodeOf(uint8_t ch) {
    switch (ch) {
        case ' ':
            return kbAltSpace;
        case '-':
            return 0x8200;
        case '=':
            return 0x8300;
        default:
            return AltKeyFor(char(ch));
    }
}

// The keys of "CSI n ~" by n.
struct TildeKey {
    int number;
    TermKey key;
    // Modifiers that are part of the number itself: 11 is plain F1, 25 is F1 with kbShiftMod.
    uint8_t implied;
};
// The numbers have gaps (9, 10, 16, 22, 27 and 30 are missing), so the table is searched by value
// and not indexed. Two numbers may share a key, as 1 and 7 do for Home.
constexpr TildeKey TildeKeys[] = {
    {1, TermKey::Home, 0},         {2, TermKey::Ins, 0},          {3, TermKey::Del, 0},
    {4, TermKey::End, 0},          {5, TermKey::PgUp, 0},         {6, TermKey::PgDn, 0},
    {7, TermKey::Home, 0},         {8, TermKey::End, 0},          {11, TermKey::F1, 0},
    {12, TermKey::F2, 0},          {13, TermKey::F3, 0},          {14, TermKey::F4, 0},
    {15, TermKey::F5, 0},          {17, TermKey::F6, 0},          {18, TermKey::F7, 0},
    {19, TermKey::F8, 0},          {20, TermKey::F9, 0},          {21, TermKey::F10, 0},
    {23, TermKey::F11, 0},         {24, TermKey::F12, 0},         {25, TermKey::F1, kbShiftMod},
    {26, TermKey::F2, kbShiftMod}, {28, TermKey::F3, kbShiftMod}, {29, TermKey::F4, kbShiftMod},
    {31, TermKey::F5, kbShiftMod}, {32, TermKey::F6, kbShiftMod}, {33, TermKey::F7, kbShiftMod},
    {34, TermKey::F8, kbShiftMod},
};

// The keys of final bytes, in the order of FinalKeys.
constexpr std::string_view FinalBytes = "ABCDHFPQRSM";
// Runs parallel to FinalBytes: 'P' stands at index 6 there, and entry 6 here is F1. The two must
// grow together, or KeyOfFinalByte gives a wrong key or reads past the end of this array.
constexpr TermKey FinalKeys[] = {TermKey::Up,   TermKey::Down, TermKey::Right, TermKey::Left,
                                 TermKey::Home, TermKey::End,  TermKey::F1,    TermKey::F2,
                                 TermKey::F3,   TermKey::F4,   TermKey::Enter};

struct NamedKey {
    std::string_view name;
    TermKey key;
    uint8_t modifiers;
};

// Names are compared whole, so KEY_SR is not mistaken for the start of KEY_SRIGHT, and the order
// of the rows does not matter.
constexpr NamedKey CursesNames[] = {
    {"KEY_UP", TermKey::Up, 0},
    {"KEY_DOWN", TermKey::Down, 0},
    {"KEY_LEFT", TermKey::Left, 0},
    {"KEY_RIGHT", TermKey::Right, 0},
    {"KEY_HOME", TermKey::Home, 0},
    {"KEY_END", TermKey::End, 0},
    {"KEY_PPAGE", TermKey::PgUp, 0},
    {"KEY_NPAGE", TermKey::PgDn, 0},
    {"KEY_IC", TermKey::Ins, 0},
    {"KEY_DC", TermKey::Del, 0},
    {"KEY_BTAB", TermKey::Tab, kbShiftMod},
    {"KEY_BACKSPACE", TermKey::Backspace, 0},
    {"KEY_ENTER", TermKey::Enter, 0},
    {"KEY_SR", TermKey::Up, kbShiftMod},
    {"KEY_SF", TermKey::Down, kbShiftMod},
    {"KEY_SLEFT", TermKey::Left, kbShiftMod},
    {"KEY_SRIGHT", TermKey::Right, kbShiftMod},
    {"KEY_SHOME", TermKey::Home, kbShiftMod},
    {"KEY_SEND", TermKey::End, kbShiftMod},
    {"KEY_SPREVIOUS", TermKey::PgUp, kbShiftMod},
    {"KEY_SNEXT", TermKey::PgDn, kbShiftMod},
    {"KEY_SIC", TermKey::Ins, kbShiftMod},
    {"KEY_SDC", TermKey::Del, kbShiftMod},
    {"kcbt2", TermKey::Tab, kbShiftMod},  // the Linux console's second back-tab
    // The keypad's corners, and the Find and Select keys that VT220-like terminals have in
    // place of Home and End.
    {"KEY_A1", TermKey::Home, 0},
    {"KEY_A3", TermKey::PgUp, 0},
    {"KEY_C1", TermKey::End, 0},
    {"KEY_C3", TermKey::PgDn, 0},
    {"KEY_FIND", TermKey::Home, 0},
    {"KEY_SELECT", TermKey::End, 0},
};

// The extended names of the modified keys: the base name and the xterm modifier parameter,
// 2 to 7 ("kDC5" is Ctrl-Del).
struct ExtendedBase {
    std::string_view base;
    TermKey key;
};
constexpr ExtendedBase ExtendedNames[] = {
    {"kDC", TermKey::Del},    {"kIC", TermKey::Ins},   {"kHOM", TermKey::Home},
    {"kEND", TermKey::End},   {"kPRV", TermKey::PgUp}, {"kNXT", TermKey::PgDn},
    {"kUP", TermKey::Up},     {"kDN", TermKey::Down},  {"kLFT", TermKey::Left},
    {"kRIT", TermKey::Right},
};

// Writes key and modifiers only on success, so KeyOfCursesName can go on to its tables after a
// false.
bool FunctionKeyOfName(std::string_view name, TermKey& key, uint8_t& modifiers) {
    constexpr std::string_view Prefix = "KEY_F(";
    if (!name.starts_with(Prefix) || !name.ends_with(")")) {
        return false;
    }
    // The 0 matters: from_chars leaves the number alone when there are no digits, as in "KEY_F()",
    // or when the value overflows an int, and the test for below 1 then refuses the name.
    int number = 0;
    const char* first = name.data() + Prefix.size();
    const char* last = name.data() + name.size() - 1;
    // The digits must reach right up to the closing bracket, so "KEY_F(1x)" is refused. The limit
    // of 63 also keeps the index into Groups at 5 or less: (63 - 1) / 12 is 5, its last entry.
    if (std::from_chars(first, last, number).ptr != last || number < 1 || number > 63) {
        return false;
    }
    static constexpr uint8_t Groups[] = {
        0, kbShiftMod, kbCtrlMod, kbCtrlMod | kbShiftMod, kbAltMod, kbAltMod | kbShiftMod};
    // Each group of twelve numbers runs through F1 to F12 again: for 37, 36 % 12 is 0 (F1) and 36
    // / 12 is 3 (Ctrl-Shift). This needs F1 to F12 to stay consecutive in TermKey.
    key = TermKey(int(TermKey::F1) + (number - 1) % 12);
    modifiers = Groups[(number - 1) / 12];
    return true;
}

}  // namespace

KeyEvent KeyEventOf(TermKey key, uint8_t modifiers) {
    // The enumerator is the row number and is not checked, so a key added to TermKey needs its row
    // at the same place in CodesOfKeys.
    const KeyCodes& codes = CodesOfKeys[int(key)];
    KeyCode code = (modifiers & kbAltMod)     ? codes.alt
                   : (modifiers & kbCtrlMod)  ? codes.ctrl
                   : (modifiers & kbShiftMod) ? codes.shift
                                              : codes.plain;
    return MakeKey(code, modifiers);
}

bool KeyEventOfChar(char32_t ch, bool alt, KeyEvent& key) {
    const uint8_t altMod = alt ? kbAltMod : 0;
    // Control characters leave before TypedChar, because they stand for keys and not for text.
    if (ch < 0x20 || ch == 0x7F) {
        return ControlKey(ch, altMod, key);
    }
    uint8_t byte = 0;
    if (!TypedChar(ch, byte)) {
        return false;
    }
    // 0 covers two cases that the next test treats alike: Alt is not held, or the character has no
    // Alt code.
    KeyCode altCode = alt ? AltCodeOf(byte) : 0;
    if (altCode != 0) {
        key = MakeKey(altCode, kbAltMod);
    } else {
        // With Alt the bare byte becomes the code, its high byte 0: Alt-Ö (99 in code page 437)
        // gives code 0x0099 and charCode 99, and kbAltMod is what sets it apart from typed text.
        key = MakeKey(alt ? KeyCode(byte) : KeyForChar(byte), altMod);
    }
    return true;
}

uint8_t ModifiersOfParameter(int parameter) {
    if (parameter < 2 || parameter > 16) {
        return 0;
    }
    // The parameter is one more than its bits: 6 gives 5, binary 101, which is Shift and Ctrl. 16
    // gives 15, all four bits, so larger parameters are refused above.
    const int bits = parameter - 1;
    uint8_t modifiers = 0;
    if (bits & 1) {
        modifiers |= kbShiftMod;
    }
    // Alt and Meta share one modifier, so 3 (Alt), 9 (Meta) and 11 (both) give the same result.
    if (bits & (2 | 8)) {
        modifiers |= kbAltMod;
    }
    if (bits & 4) {
        modifiers |= kbCtrlMod;
    }
    return modifiers;
}

// On false, key and implied keep the values they had.
bool KeyOfTildeNumber(int number, TermKey& key, uint8_t& implied) {
    for (const TildeKey& tilde : TildeKeys) {
        if (tilde.number == number) {
            key = tilde.key;
            implied = tilde.implied;
            return true;
        }
    }
    return false;
}

bool KeyOfFinalByte(char final, TermKey& key) {
    const size_t at = FinalBytes.find(final);
    if (at == std::string_view::npos) {
        return false;
    }
    key = FinalKeys[at];
    return true;
}

bool KeyOfCursesName(std::string_view name, TermKey& key, uint8_t& modifiers) {
    // The three name forms are tried in turn: function keys by number, fixed names, then a base
    // name with a digit.
    if (FunctionKeyOfName(name, key, modifiers)) {
        return true;
    }
    for (const NamedKey& named : CursesNames) {
        if (named.name == name) {
            key = named.key;
            modifiers = named.modifiers;
            return true;
        }
    }
    for (const ExtendedBase& extended : ExtendedNames) {
        // Exactly one character may follow the base: "kDC5" is the base "kDC" and the digit 5,
        // while "kDC" alone and "kDC55" are no match.
        if (name.size() == extended.base.size() + 1 && name.starts_with(extended.base)) {
            const char digit = name.back();
            if (digit >= '2' && digit <= '7') {
                key = extended.key;
                // The digit is an xterm parameter: "kRIT3" gives 3, whose bits are 2, so it is
                // Alt-Right.
                modifiers = ModifiersOfParameter(digit - '0');
                return true;
            }
        }
    }
    return false;
}

}  // namespace tui
