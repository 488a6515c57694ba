/*
 * Feeds a KeyDecoder with what terminals and ncurses deliver and checks the key, paste and mouse
 * events that come out. Input goes in as bytes, single characters or key names, each with a time,
 * and Next hands out the finished events until none is left. The tests pass the times themselves
 * and need no real clock: Tick moves time on, and Deadline tells when something pending falls due.
 * The key and mouse tables go through Decode, which uses a new decoder for each input, while tests
 * about timing or split input keep one decoder across several calls.
 */
#include "tui/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tui/cp437.h"

namespace {

using namespace tui;

// Feeds input at time 0, lets a lone Esc time out (but no held button repeat), and returns what
// came out.
std::vector<Event> Decode(const std::string& bytes) {
    KeyDecoder decoder;
    decoder.FeedBytes(bytes, 0);
    // A lone Esc is due at 50, a held button repeats at 400 and an unfinished paste ends at 1000,
    // so 100 releases only the first of them.
    decoder.Tick(100);
    std::vector<Event> events;
    for (Event event; decoder.Next(event);) {
        events.push_back(event);
    }
    return events;
}

// The first two members only label a failure. The bytes are a std::string so that a row can be put
// together from parts, as the over-long sequence is.
struct KeyCase {
    const char* terminal;
    const char* key;
    std::string bytes;
    KeyCode code;  // kbNoKey: the bytes are no key
    uint8_t modifiers;
};

void ExpectKeys(const KeyCase* cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const KeyCase& c = cases[i];
        SCOPED_TRACE(std::string(c.terminal) + " " + c.key);
        const std::vector<Event> events = Decode(c.bytes);
        if (c.code == kbNoKey) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        // Exactly one event is wanted, so a sequence that falls apart into several keys fails
        // here. The assertion also protects the access to events[0]. When it fails it leaves the
        // function, and the remaining rows are not checked.
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].what, evKeyDown);
        EXPECT_EQ(events[0].keyDown.code, c.code) << std::hex << events[0].keyDown.code;
        EXPECT_EQ(events[0].keyDown.modifiers, c.modifiers);
    }
}

// Short names keep the table rows on one line. They are bits and can be joined, as in C | S for
// Ctrl with Shift.
constexpr uint8_t S = kbShiftMod, C = kbCtrlMod, A = kbAltMod;

// What each terminal sends, as measured (tui-example/*-keys.txt and the tmux key names).
TEST(KeyDecoder, MeasuredTerminalKeys) {
    // The number after the semicolon is 1 plus the modifier bits, with Shift 1, Alt 2 and Ctrl 4,
    // so "17;5" is key 17 with Ctrl. An Esc before a complete sequence adds Alt to that key and
    // gives no event of its own. Strings such as "\x1b" "d" are split because d is a hexadecimal
    // digit and would otherwise become part of the escape.
    const KeyCase cases[] = {
        {"xterm", "F1", "\x1bOP", kbF1, 0},
        {"xterm", "Shift-F1", "\x1b[1;2P", kbShiftF1, S},
        {"xterm", "Alt-F1", "\x1b[1;3P", kbAltF1, A},
        {"xterm", "Alt-F3", "\x1b[1;3R", AltFunctionKey(3), A},
        {"xterm", "Ctrl-F6", "\x1b[17;5~", CtrlFunctionKey(6), C},
        {"xterm", "Ctrl-F7", "\x1b[18;5~", CtrlFunctionKey(7), C},
        {"xterm", "F10", "\x1b[21~", kbF10, 0},
        {"xterm", "F11", "\x1b[23~", kbF11, 0},
        {"xterm", "Shift-Del", "\x1b[3;2~", kbShiftDel, S},
        {"xterm", "Ctrl-Ins", "\x1b[2;5~", kbCtrlIns, C},
        {"xterm", "Ctrl-Del", "\x1b[3;5~", kbCtrlDel, C},
        {"xterm", "Shift-Tab", "\x1b[Z", kbShiftTab, S},
        {"xterm", "Esc", "\x1b", kbEsc, 0},
        // Without DECSET 1036 Alt sets the eighth bit: Alt-D is a typed "ä", Alt-X an "ø" that
        // code page 437 lacks, Alt-Backspace a "ÿ". Nothing can tell them from typing.
        {"xterm", "Alt-D (8-bit)", "\xc3\xa4", 0x0084, 0},
        {"xterm", "Alt-X (8-bit)", "\xc3\xb8", kbNoKey, 0},
        {"xterm", "Alt-Backspace (8-bit)", "\xc3\xbf", 0x0098, 0},
        {"xterm 1036", "Alt-Backspace", "\x1b\x7f", kbAltBack, A},
        {"xterm 1036", "Alt-X", "\x1bx", AltKeyFor('x'), A},
        {"xterm 1036", "Alt-D",
         "\x1b"
         "d",
         AltKeyFor('d'), A},
        {"gnome-terminal", "Alt-F3", "\x1b[1;3R", AltFunctionKey(3), A},
        {"gnome-terminal", "Alt-Backspace", "\x1b\x7f", kbAltBack, A},
        {"gnome-terminal", "Alt-X", "\x1bx", AltKeyFor('x'), A},
        {"gnome-terminal", "Ctrl-Ins (taken for copy)", "", kbNoKey, 0},
        {"sakura", "F10", "\x1b[21~", kbF10, 0},
        {"sakura", "Ctrl-F7", "\x1b[18;5~", CtrlFunctionKey(7), C},
        {"tmux", "Shift-Ins", "\x1b[2;2~", kbShiftIns, S},
        {"tmux", "Ctrl-Ins", "\x1b[2;5~", kbCtrlIns, C},
        {"tmux", "Alt-Backspace", "\x1b\x7f", kbAltBack, A},
        {"tmux", "Esc then F3", "\x1b\x1bOR", AltFunctionKey(3), A},
        {"tmux", "Alt-D",
         "\x1b"
         "d",
         AltKeyFor('d'), A},
        {"linux", "F1", "\x1b[[A", kbF1, 0},
        {"linux", "F5", "\x1b[[E", kbF5, 0},
        {"linux", "F6", "\x1b[17~", kbF6, 0},
        {"linux", "Shift-F1 (F13)", "\x1b[25~", kbShiftF1, S},
        {"linux", "Shift-F3 (F15)", "\x1b[28~", ShiftFunctionKey(3), S},
        {"linux", "Shift-Tab", "\x1b\t", kbShiftTab, S},
        {"linux", "Home", "\x1b[1~", kbHome, 0},
        {"linux", "End", "\x1b[4~", kbEnd, 0},
        {"linux", "Alt-F1 by the Esc prefix", "\x1b\x1b[[A", kbAltF1, A},
    };
    ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, ModifiedCursorAndEditKeys) {
    // Ctrl and Alt give a cursor key a code of its own, while Shift leaves the code as it is and
    // shows only in the modifiers. With Ctrl and Shift together, 6 = 1 + 1 + 4, Ctrl decides the
    // code. The 9 of the Meta row is 1 + 8 and is reported as Alt.
    const KeyCase cases[] = {
        {"xterm", "Up", "\x1b[A", kbUp, 0},
        {"xterm", "Up, application mode", "\x1bOA", kbUp, 0},
        {"xterm", "Shift-Up", "\x1b[1;2A", kbUp, S},
        {"xterm", "Ctrl-Up", "\x1b[1;5A", kbCtrlUp, C},
        {"xterm", "Ctrl-Down", "\x1b[1;5B", kbCtrlDown, C},
        {"xterm", "Shift-Left", "\x1b[1;2D", kbLeft, S},
        {"xterm", "Ctrl-Left", "\x1b[1;5D", kbCtrlLeft, C},
        {"xterm", "Ctrl-Right", "\x1b[1;5C", kbCtrlRight, C},
        {"xterm", "Alt-Right", "\x1b[1;3C", 0x9D00, A},
        {"xterm", "Home", "\x1b[H", kbHome, 0},
        {"xterm", "Shift-End", "\x1b[1;2F", kbEnd, S},
        {"xterm", "Ctrl-Home", "\x1b[1;5H", kbCtrlHome, C},
        {"xterm", "Ctrl-End", "\x1b[1;5F", kbCtrlEnd, C},
        {"xterm", "PgUp", "\x1b[5~", kbPgUp, 0},
        {"xterm", "Ctrl-PgUp", "\x1b[5;5~", kbCtrlPgUp, C},
        {"xterm", "Ctrl-PgDn", "\x1b[6;5~", kbCtrlPgDn, C},
        {"xterm", "Shift-PgDn", "\x1b[6;2~", kbPgDn, S},
        {"xterm", "Ins", "\x1b[2~", kbIns, 0},
        {"xterm", "Del", "\x1b[3~", kbDel, 0},
        {"xterm", "Ctrl-Shift-Del", "\x1b[3;6~", kbCtrlDel, C | S},
        {"xterm", "F12", "\x1b[24~", kbF12, 0},
        {"xterm", "Shift-F12", "\x1b[24;2~", kbShiftF12, S},
        {"xterm", "Ctrl-F11", "\x1b[23;5~", kbCtrlF11, C},
        {"xterm", "Alt-F12", "\x1b[24;3~", kbAltF12, A},
        {"xterm", "Ctrl-F1", "\x1b[1;5P", kbCtrlF1, C},
        {"xterm", "Alt-F10", "\x1b[21;3~", AltFunctionKey(10), A},
        {"xterm", "Meta as Alt", "\x1b[1;9P", kbAltF1, A},
        {"old xterm", "Shift-F1", "\x1bO2P", kbShiftF1, S},
        {"rxvt", "F1", "\x1b[11~", kbF1, 0},
        {"xterm", "Alt-Up by the Esc prefix", "\x1b\x1b[A", 0x9800, A},
    };
    ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, ControlCharactersAndTypedText) {
    // The low byte of a typed key's code is its character and the high byte is the same for both
    // cases: a is 0x1E61 and A is 0x1E41. Characters beyond ASCII have 0 in the high byte. Ctrl-H,
    // Ctrl-I and Ctrl-M send the same bytes as Backspace, Tab and Enter, so they are reported as
    // those keys without Ctrl. Esc O also opens the function keys, so it becomes Alt-O only when
    // nothing has followed in time.
    const KeyCase cases[] = {
        {"any", "Ctrl-A", "\x01", CtrlKeyFor('A'), C},
        {"any", "Ctrl-Y", "\x19", CtrlKeyFor('Y'), C},
        {"any", "Ctrl-H is Backspace", "\x08", kbBack, 0},
        {"any", "DEL is Backspace", "\x7f", kbBack, 0},
        {"any", "Ctrl-I is Tab", "\t", kbTab, 0},
        {"any", "Ctrl-M is Enter", "\r", kbEnter, 0},
        {"any", "Ctrl-J is Ctrl-Enter", "\n", kbCtrlEnter, C},
        {"any", "Ctrl-[ is Esc", "\x1b", kbEsc, 0},
        {"any", "a", "a", 0x1E61, 0},
        {"any", "A", "A", 0x1E41, 0},
        {"any", "1", "1", 0x0231, 0},
        {"any", "!", "!", 0x0221, 0},
        {"any", "space", " ", 0x3920, 0},
        {"any", "o umlaut", "\xc3\xb6", 0x0094, 0},
        {"any", "sharp s", "\xc3\x9f", 0x00E1, 0},
        {"any", "box line", "\xe2\x95\x90", 0x00CD, 0},
        {"any", "euro sign, not in code page 437", "\xe2\x82\xac", kbNoKey, 0},
        {"any", "smiley, a control byte's picture", "\xe2\x98\xba", kbNoKey, 0},
        {"any", "malformed UTF-8", "\xff", kbNoKey, 0},
        {"any", "Alt-Space", "\x1b ", kbAltSpace, A},
        {"any", "Alt-1",
         "\x1b"
         "1",
         kbAlt1, A},
        {"any", "Alt-Shift-X", "\x1bX", AltKeyFor('X'), A},
        {"any", "Alt-O waits for SS3 in vain", "\x1bO", AltKeyFor('O'), A},
        {"any", "Alt-o umlaut", "\x1b\xc3\x96", 0x0099, A},
        {"any", "Alt-Enter", "\x1b\r", 0x1C00, A},
        {"any", "Alt-Ctrl-A", "\x1b\x01", CtrlKeyFor('A'), C | A},
    };
    ExpectKeys(cases, std::size(cases));
}

TEST(KeyDecoder, SequencesThatAreNoKeys) {
    // These sequences must be swallowed whole. If one were given up halfway, its remaining digits
    // or letters would come out as typed text.
    const KeyCase cases[] = {
        {"any", "unknown tilde key", "\x1b[99~", kbNoKey, 0},
        {"any", "device attributes answer", "\x1b[?1;2c", kbNoKey, 0},
        {"any", "stray paste end", "\x1b[201~", kbNoKey, 0},
        {"any", "over-long parameters", "\x1b[" + std::string(100, '1') + "~", kbNoKey, 0},
        {"any", "incomplete", "\x1b[1;5", kbNoKey, 0},
    };
    ExpectKeys(cases, std::size(cases));
    // What follows a broken or unknown sequence is still read.
    const std::vector<Event> events = Decode("\x1b[" + std::string(100, '1') + "~\x1b[99~a");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().keyDown.code, 0x1E61);
}

TEST(KeyDecoder, EveryGlyphTypedGivesItsByte) {
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string utf8;
        // The test goes round in a circle: the byte is turned into its Unicode glyph, that into
        // UTF-8, and the decoder has to get back to the byte.
        platform::appendUtf8(utf8, GlyphOf(uint8_t(byte)));
        const std::vector<Event> events = Decode(utf8);
        if (byte < 0x20 || byte == 0x7F) {
            // Control bytes show as pictures; the pictures are not typed text (00 shows as a
            // blank, which types a space).
            if (byte == 0) {
                ASSERT_EQ(events.size(), 1u);
                EXPECT_EQ(events[0].keyDown.charCode, 0x20);
            } else {
                EXPECT_TRUE(events.empty());
            }
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].keyDown.charCode, byte);
        // The character is stored twice, in charCode and in the low byte of the code, and both
        // have to agree.
        EXPECT_EQ(events[0].keyDown.code & 0xFF, byte);
    }
}

TEST(KeyDecoder, LoneEscCountsAfterTheTimeout) {
    KeyDecoder decoder;
    Event event;
    decoder.FeedBytes("\x1b", 1000);
    // The Esc came at 1000 and waits 50 for a sequence to follow. At 1049 it is still held back
    // and at 1050 it is released.
    EXPECT_EQ(decoder.Deadline(), 1050);
    decoder.Tick(1049);
    EXPECT_FALSE(decoder.Next(event));
    decoder.Tick(1050);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.keyDown.code, kbEsc);
    // A deadline of -1 means that nothing is waiting for time to pass.
    EXPECT_EQ(decoder.Deadline(), -1);
}

TEST(KeyDecoder, EscPrefixHoldsOnlyWithinTheTimeout) {
    struct Case {
        const char* name;
        // The limit is 50 after the Esc: an x at 30 still joins it, while one at 60 finds that the
        // Esc has already become a key of its own.
        int64_t secondAt;
        std::vector<KeyCode> codes;
    } cases[] = {
        {"x soon after Esc is Alt-X", 30, {AltKeyFor('x')}},
        {"x late after Esc is Esc and x", 60, {kbEsc, 0x2D78}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        decoder.FeedBytes("\x1b", 0);
        decoder.FeedBytes("x", c.secondAt);  // no Tick between: the time of the input counts
        std::vector<KeyCode> codes;
        for (Event event; decoder.Next(event);) {
            codes.push_back(event.keyDown.code);
        }
        EXPECT_EQ(codes, c.codes);
    }
}

// An Esc before another key adds Alt to it, but a second Esc is not such a key. Both come out
// separately, with no Alt-Esc.
TEST(KeyDecoder, EscTwiceIsEscTwice) {
    std::vector<Event> events = Decode("\x1b\x1b");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].keyDown.code, kbEsc);
    EXPECT_EQ(events[1].keyDown.code, kbEsc);
}

// ncurses decodes the keys terminfo knows and passes Esc and the rest as characters.
TEST(KeyDecoder, CursesKeyNames) {
    // Function key numbers run in blocks of twelve: plain, Shift, Ctrl, Ctrl-Shift, Alt and
    // Alt-Shift. So 27 = 24 + 3 is Ctrl-F3, 40 = 36 + 4 is Ctrl-Shift-F4 and 61 = 60 + 1 is
    // Alt-Shift-F1. The digit ending a name like kDC5 is the modifier number of the xterm
    // sequences, where 2 is Shift, 3 Alt and 5 Ctrl. Names with no digit or one outside the known
    // range are refused.
    struct Case {
        const char* name;
        KeyCode code;
        uint8_t modifiers;
    } cases[] = {
        {"KEY_F(1)", kbF1, 0},
        {"KEY_F(12)", kbF12, 0},
        {"KEY_F(13)", kbShiftF1, S},
        {"KEY_F(27)", CtrlFunctionKey(3), C},
        {"KEY_F(40)", CtrlFunctionKey(4), C | S},
        {"KEY_F(51)", AltFunctionKey(3), A},
        {"KEY_F(61)", kbAltF1, A | S},
        {"KEY_DC", kbDel, 0},
        {"KEY_IC", kbIns, 0},
        {"KEY_SDC", kbShiftDel, S},
        {"KEY_SIC", kbShiftIns, S},
        {"kDC5", kbCtrlDel, C},
        {"kIC5", kbCtrlIns, C},
        {"kDC3", 0xA300, A},
        {"kRIT5", kbCtrlRight, C},
        {"kLFT5", kbCtrlLeft, C},
        {"kUP5", kbCtrlUp, C},
        {"kDN3", 0xA000, A},
        {"kHOM5", kbCtrlHome, C},
        {"kEND5", kbCtrlEnd, C},
        {"kPRV5", kbCtrlPgUp, C},
        {"kNXT5", kbCtrlPgDn, C},
        {"kRIT2", kbRight, S},
        {"KEY_BTAB", kbShiftTab, S},
        {"kcbt2", kbShiftTab, S},
        {"KEY_SUSPEND", CtrlKeyFor('Z'), C},
        {"KEY_BACKSPACE", kbBack, 0},
        {"KEY_ENTER", kbEnter, 0},
        {"KEY_SLEFT", kbLeft, S},
        {"KEY_SR", kbUp, S},
        {"KEY_NPAGE", kbPgDn, 0},
        {"KEY_MOUSE", kbNoKey, 0},
        {"KEY_RESIZE", kbNoKey, 0},
        {"KEY_F(64)", kbNoKey, 0},
        {"kDC9", kbNoKey, 0},
        {"kDC", kbNoKey, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        const bool known = decoder.FeedKeyName(c.name, 0);
        Event event;
        // For a name it does not know, the decoder returns false and queues nothing, so the caller
        // can tell that the name is still to be dealt with.
        if (c.code == kbNoKey) {
            EXPECT_FALSE(known);
            EXPECT_FALSE(decoder.Next(event));
            continue;
        }
        EXPECT_TRUE(known);
        ASSERT_TRUE(decoder.Next(event));
        EXPECT_EQ(event.keyDown.code, c.code) << std::hex << event.keyDown.code;
        EXPECT_EQ(event.keyDown.modifiers, c.modifiers);
    }
}

TEST(KeyDecoder, EscBeforeACursesKeyIsAlt) {
    struct Case {
        const char* name;
        KeyCode code;
    } cases[] = {
        {"KEY_F(3)", AltFunctionKey(3)},
        {"KEY_BACKSPACE", kbAltBack},
        {"KEY_DC", 0xA300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        // ncurses passes the Esc as a character and the key as a name. The name arrives 10 later,
        // within the 50 that an Esc waits, so the two entry points have to share the pending Esc.
        decoder.FeedChar(0x1B, 0);
        decoder.FeedKeyName(c.name, 10);
        Event event;
        ASSERT_TRUE(decoder.Next(event));
        EXPECT_EQ(event.keyDown.code, c.code);
        EXPECT_EQ(event.keyDown.modifiers & kbAltMod, kbAltMod);
        // The Esc was used up as the modifier and must not appear as a second event.
        EXPECT_FALSE(decoder.Next(event));
    }
}

TEST(KeyDecoder, BracketedPasteIsOneEventInCodePage437) {
    struct Case {
        const char* name;
        // The pieces are fed one after the other, as separate reads would deliver them. In the
        // last case both markers are cut in two and must still be recognised.
        std::vector<std::string> pieces;
        // Line ends and tabs are kept while other control characters are dropped. The pasted
        // sequence for the Up key therefore loses its Esc and leaves "[A" as text.
        std::string text;  // code page 437
        // What follows the end marker is typing again: the d in the last case arrives as an
        // ordinary key.
        std::vector<KeyCode> after;
    } cases[] = {
        {"text with umlauts and lines",
         {"\x1b[200~Gr\xc3\xbc\xc3\x9f"
          "e\r\n\tEnde\x1b[201~"},
         "Gr\x81\xe1"
         "e\r\n\tEnde",
         {}},
        {"characters code page 437 lacks and controls are left out",
         {"\x1b[200~a\xe2\x82\xac\x01"
          "b\x1b[201~"},
         "ab",
         {}},
        {"keys inside are text", {"\x1b[200~\x1bx\x1b[A\x1b[201~"}, "x[A", {}},
        {"split across reads", {"\x1b[2", "00~ab", "c\x1b[20", "1~d"}, "abc", {0x2064}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyDecoder decoder;
        for (const std::string& piece : c.pieces) {
            decoder.FeedBytes(piece, 0);
        }
        Event event;
        ASSERT_TRUE(decoder.Next(event));
        EXPECT_EQ(event.what, evKeyDown);
        // A paste has no key code. A receiver has to look at the paste member to tell it from an
        // event that carries no key.
        EXPECT_EQ(event.keyDown.code, kbNoKey);
        EXPECT_EQ(event.keyDown.paste, c.text);
        std::vector<KeyCode> after;
        while (decoder.Next(event)) {
            after.push_back(event.keyDown.code);
        }
        EXPECT_EQ(after, c.after);
    }
}

TEST(KeyDecoder, PasteWithoutEndMarkerEndsWhenInputStops) {
    KeyDecoder decoder;
    decoder.FeedBytes("\x1b[200~abc", 0);
    Event event;
    // The paste is held for 1000 after the last input, far longer than an Esc, and then delivered
    // with what has arrived. The d at 1001 must come out as a key, which shows that the decoder
    // has left the paste.
    decoder.Tick(999);
    EXPECT_FALSE(decoder.Next(event));
    decoder.Tick(1000);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.keyDown.paste, "abc");
    decoder.FeedBytes("d", 1001);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.keyDown.code, 0x2064);
}

struct MouseCase {
    const char* name;
    std::string bytes;
    uint16_t what;
    // Cells count from 0 here but from 1 in the reports, so "12;6" is expected as {11, 5}.
    Point where;
    uint8_t buttons;
    uint8_t wheel;
    uint8_t modifiers;
};

void ExpectMouse(const std::vector<Event>& events, const MouseCase& c) {
    ASSERT_FALSE(events.empty());
    // Only the last event is checked, because the release and drag rows have to begin with a press
    // to be valid.
    const Event& event = events.back();
    EXPECT_EQ(event.what, c.what);
    EXPECT_EQ(event.mouse.where, c.where);
    EXPECT_EQ(event.mouse.buttons, c.buttons);
    EXPECT_EQ(event.mouse.wheel, c.wheel);
    EXPECT_EQ(event.mouse.modifiers, c.modifiers);
}

TEST(KeyDecoder, MouseReports) {
    // In SGR reports the button is 0 left, 1 middle or 2 right, plus 4 for Shift, 8 for Alt, 16
    // for Ctrl, 32 for motion and 64 for the wheel: 17 is the middle button with Ctrl and 12 the
    // left one with Shift and Alt. X10 sends three bytes, each raised by 32, so the comma, 44, is
    // column 12 and thus cell 11. Its release, 3, names no button, so the decoder has to remember
    // which was pressed. An Esc before a click does not become Alt.
    const MouseCase cases[] = {
        {"SGR press", "\x1b[<0;12;6M", evMouseDown, {11, 5}, mbLeftButton, mwNone, 0},
        {"SGR release", "\x1b[<0;12;6M\x1b[<0;12;6m", evMouseUp, {11, 5}, mbLeftButton, 0, 0},
        {"SGR drag", "\x1b[<0;12;6M\x1b[<32;14;7M", evMouseMove, {13, 6}, mbLeftButton, 0, 0},
        {"SGR right button", "\x1b[<2;1;1M", evMouseDown, {0, 0}, mbRightButton, 0, 0},
        {"SGR middle, Ctrl", "\x1b[<17;3;4M", evMouseDown, {2, 3}, mbMiddleButton, 0, C},
        {"SGR Shift and Alt", "\x1b[<12;3;4M", evMouseDown, {2, 3}, mbLeftButton, 0, S | A},
        {"SGR wheel up", "\x1b[<64;5;9M", evMouseWheel, {4, 8}, 0, mwUp, 0},
        {"SGR wheel down", "\x1b[<65;5;9M", evMouseWheel, {4, 8}, 0, mwDown, 0},
        {"SGR far beyond column 223", "\x1b[<0;300;100M", evMouseDown, {299, 99}, 1, 0, 0},
        {"X10 press", "\x1b[M ,&", evMouseDown, {11, 5}, mbLeftButton, 0, 0},
        {"X10 release", "\x1b[M ,&\x1b[M#,&", evMouseUp, {11, 5}, mbLeftButton, 0, 0},
        {"X10 drag", "\x1b[M ,&\x1b[M@-'", evMouseMove, {12, 6}, mbLeftButton, 0, 0},
        {"X10 wheel", "\x1b[M`!!", evMouseWheel, {0, 0}, 0, mwUp, 0},
        {"X10 beyond column 95", "\x1b[M \xc8!", evMouseDown, {167, 0}, mbLeftButton, 0, 0},
        {"Esc before a click", "\x1b\x1b[<0;2;2M", evMouseDown, {1, 1}, 1, 0, 0},
        {"Esc before an X10 click", "\x1b\x1b[M !!", evMouseDown, {0, 0}, 1, 0, 0},
    };
    for (const MouseCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectMouse(Decode(c.bytes), c);
    }
}

// A release means something only after a press. The first line sends it in the SGR form and the
// second in the X10 form.
TEST(KeyDecoder, ReleaseWithoutPressIsIgnored) {
    EXPECT_TRUE(Decode("\x1b[<0;2;2m").empty());
    EXPECT_TRUE(Decode("\x1b[M#!!").empty());
}

TEST(KeyDecoder, DoublePress) {
    struct Press {
        int64_t at;
        int x;
        bool doubleClick;
    };
    struct Case {
        const char* name;
        // A double press uses up both presses, so the third one at 300 counts as a first again
        // although it follows the second by only 100. A press at 401 or in another cell does not
        // make a pair either.
        std::vector<Press> presses;
    } cases[] = {
        {"quick second press", {{0, 5, false}, {200, 5, true}}},
        {"third press starts anew", {{0, 5, false}, {200, 5, true}, {300, 5, false}}},
        {"too slow", {{0, 5, false}, {401, 5, false}}},
        {"another cell", {{0, 5, false}, {100, 6, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One decoder serves all presses of a case, because it has to compare each with the one
        // before.
        KeyDecoder decoder;
        for (const Press& press : c.presses) {
            // The report counts columns from 1, the table from 0.
            const std::string x = std::to_string(press.x + 1);
            decoder.FeedBytes("\x1b[<0;" + x + ";3M", press.at);
            // The button is let go after 20, well before it would start to repeat, so each round
            // yields exactly a press and a release.
            decoder.FeedBytes("\x1b[<0;" + x + ";3m", press.at + 20);
            Event down, up;
            ASSERT_TRUE(decoder.Next(down));
            ASSERT_TRUE(decoder.Next(up));
            EXPECT_EQ(down.what, evMouseDown);
            EXPECT_EQ(down.mouse.doubleClick, press.doubleClick) << press.at;
            EXPECT_EQ(up.what, evMouseUp);
        }
    }
}

TEST(KeyDecoder, HeldButtonRepeats) {
    KeyDecoder decoder;
    Event event;
    decoder.FeedBytes("\x1b[<0;4;4M", 0);
    ASSERT_TRUE(decoder.Next(event));
    // The first repeat is due 400 after the press, later ones follow at intervals of 100.
    EXPECT_EQ(decoder.Deadline(), 400);
    decoder.Tick(399);
    EXPECT_FALSE(decoder.Next(event));
    // Dragging does not put the repeat off: it still comes at 400, but at the new cell, where
    // column 6 and row 4 of the report are {5, 3}.
    decoder.FeedBytes("\x1b[<32;6;4M", 399);  // dragged meanwhile
    ASSERT_TRUE(decoder.Next(event));
    decoder.Tick(400);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.what, evMouseAuto);
    EXPECT_EQ(event.mouse.where, (Point{5, 3}));
    EXPECT_EQ(event.mouse.buttons, mbLeftButton);
    EXPECT_EQ(decoder.Deadline(), 500);
    decoder.Tick(500);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.what, evMouseAuto);
    // The next repeat would be due at 600. The release at 550 cancels it, so even a Tick at 2000
    // brings nothing more.
    decoder.FeedBytes("\x1b[<0;6;4m", 550);
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.what, evMouseUp);
    EXPECT_EQ(decoder.Deadline(), -1);
    decoder.Tick(2000);
    EXPECT_FALSE(decoder.Next(event));
}

// Under tmux-256color ncurses matches the X10 introducer itself (KEY_MOUSE, its terminfo kmous)
// and passes the rest as characters; the screen feeds the introducer back in.
TEST(KeyDecoder, MouseReportAfterTheCursesIntroducer) {
    KeyDecoder decoder;
    // The opening bytes and the later characters come through different calls, and the decoder has
    // to carry the unfinished sequence over from one to the other.
    decoder.FeedBytes("\x1b[<", 0);
    for (char ch : std::string("0;3;2M")) {
        decoder.FeedChar(char32_t(ch), 1);
    }
    Event event;
    ASSERT_TRUE(decoder.Next(event));
    EXPECT_EQ(event.what, evMouseDown);
    EXPECT_EQ(event.mouse.where, (Point{2, 1}));
}

}  // namespace
