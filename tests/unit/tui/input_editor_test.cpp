/*
 * Feeds key events to an InputEditor and compares the text, cursor, selection and visible part
 * that result. Script turns a short string into a list of events, built by Key for editing keys
 * and by Char for typed characters, and the tables spell their cases in that notation. The editor
 * is used without a view or a screen, so the tests set its width themselves. Later tests add
 * validators, pasted text, masking and clicks.
 */
#include "tui/input_editor.h"

#include <gtest/gtest.h>

#include "tui/keys.h"
#include "tui/validator.h"

namespace {

using tui::InputEditor;
using tui::KeyEvent;

// The character is left at its default, so the event stands for an editing key only.
KeyEvent Key(tui::KeyCode code, uint8_t modifiers = 0) {
    KeyEvent key;
    key.code = code;
    key.modifiers = modifiers;
    return key;
}

// The casts keep bytes above 0x7F positive. Where char is signed, '\x94' would otherwise widen to
// 0xFF94 instead of 0x94.
KeyEvent Char(char c) {
    KeyEvent key;
    key.charCode = uint8_t(c);
    key.code = uint8_t(c);
    return key;
}

// Keys of a script: printable characters type themselves, the others name editing keys.
std::vector<KeyEvent> Script(const std::string& script) {
    std::vector<KeyEvent> keys;
    for (char c : script) {
        // The capitals B, D, I, Y and W and the signs listed here are commands, so a script cannot
        // type them. Small letters and digits reach the default branch.
        switch (c) {
            case '<':
                keys.push_back(Key(tui::kbLeft));
                break;
            case '>':
                keys.push_back(Key(tui::kbRight));
                break;
            case '{':
                keys.push_back(Key(tui::kbLeft, tui::kbShiftMod));
                break;
            case '}':
                keys.push_back(Key(tui::kbRight, tui::kbShiftMod));
                break;
            case '^':
                keys.push_back(Key(tui::kbHome));
                break;
            case '$':
                keys.push_back(Key(tui::kbEnd));
                break;
            case '|':
                keys.push_back(Key(tui::kbHome, tui::kbShiftMod));
                break;
            case 'B':
                keys.push_back(Key(tui::kbBack));
                break;
            case 'D':
                keys.push_back(Key(tui::kbDel));
                break;
            case 'I':
                keys.push_back(Key(tui::kbIns));
                break;
            case 'Y':
                // This is the Ctrl-Y of the table below. Its low byte 0x19 is the control
                // character of that key.
                keys.push_back(Key(0x1519));
                break;
            case 'W':
                keys.push_back(Key(tui::kbCtrlLeft));
                break;
            default:
                keys.push_back(Char(c));
                break;
        }
    }
    return keys;
}

// In "^>>{{{" the cursor goes to 2 and then left with Shift to 1 and 0, where the third step has
// no effect, so 0 to 2 is selected with the cursor at its left end. In "${{x" the cursor goes from
// 4 back to 2 and x replaces "cd", giving "abx" with the cursor at 3.
TEST(InputEditor, EditingKeys) {
    struct Case {
        const char* name;
        const char* initial;  // set, then everything selected as on entering the line
        const char* keys;
        const char* text;
        int cursor;
        // Start and end are in text order even when the cursor is at the left end. Without a
        // selection both equal the cursor.
        int selStart;
        int selEnd;
    } cases[] = {
        {"typing replaces the selection", "old", "new", "new", 3, 3, 3},
        {"arrow keeps the text", "old", "<x", "olxd", 3, 3, 3},
        {"home then type inserts", "abc", "^x", "xabc", 1, 1, 1},
        {"backspace deletes the selection", "abc", "B", "", 0, 0, 0},
        {"backspace before the cursor", "abc", "$B", "ab", 2, 2, 2},
        {"del at the cursor", "abc", "^D", "bc", 0, 0, 0},
        {"del at the end does nothing", "abc", "$D", "abc", 3, 3, 3},
        {"backspace at the start does nothing", "abc", "^B", "abc", 0, 0, 0},
        {"overwrite", "abc", "^Ixy", "xyc", 2, 2, 2},
        {"overwrite at the end appends", "ab", "$Icd", "abcd", 4, 4, 4},
        {"shift extends", "abcd", "^}}", "abcd", 2, 0, 2},
        {"shift back over the anchor", "abcd", "^>>{{{", "abcd", 0, 0, 2},
        {"type over a partial selection", "abcd", "${{x", "abx", 3, 3, 3},
        {"shift home from the end", "abcd", "$<|", "abcd", 0, 0, 3},
        {"ctrl-y clears", "abcd", "<Y", "", 0, 0, 0},
        {"word left", "ab cd", "$W", "ab cd", 3, 3, 3},
        {"max length refuses", "abcde", "$x", "abcde", 5, 5, 5},
        {"max length replaces the selection", "abcde", "x", "x", 1, 1, 1},
        {"control characters are not typed", "", "\x01", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 5 is what the two "max length" cases run into: x after "abcde" is refused,
        // but it fits when it replaces the whole selection.
        InputEditor editor(5);
        editor.SetWidth(10);
        editor.SetText(c.initial);
        // The cursor is at the end after this, which is why "<x" turns "old" into "olxd". A script
        // that is to type without replacing has to drop the selection first with a cursor key.
        editor.SelectAll(true);
        for (const KeyEvent& key : Script(c.keys)) {
            editor.HandleKey(key);
        }
        EXPECT_EQ(editor.Text(), c.text);
        EXPECT_EQ(editor.Cursor(), c.cursor);
        EXPECT_EQ(editor.SelectionStart(), c.selStart);
        EXPECT_EQ(editor.SelectionEnd(), c.selEnd);
    }
}

// A false result tells the caller that the key is still free, so that a dialog can use it for
// moving the focus or for a hot key.
TEST(InputEditor, KeysItDoesNotTakeGoOn) {
    InputEditor editor(10);
    const tui::KeyCode others[] = {tui::kbTab, tui::kbShiftTab,     tui::kbEnter,   tui::kbEsc,
                                   tui::kbF1,  tui::AltKeyFor('k'), tui::kbCtrlBack};
    for (tui::KeyCode code : others) {
        SCOPED_TRACE(code);
        KeyEvent key = Key(code);
        // The character is filled in from the low byte of the code, so the keys have to be refused
        // even when they carry one.
        key.charCode = uint8_t(code & 0xFF);
        EXPECT_FALSE(editor.HandleKey(key));
    }
    // Alt with an accented letter is a hot key, not a character.
    KeyEvent altUmlaut = Char('\x94');
    // The same byte is refused with Alt and typed without it, so the modifier alone makes the
    // difference.
    altUmlaut.modifiers = tui::kbAltMod;
    EXPECT_FALSE(editor.HandleKey(altUmlaut));
    EXPECT_TRUE(editor.HandleKey(Char('\x94')));
    EXPECT_EQ(editor.Text(), "\x94");
}

TEST(InputEditor, ValidatorSeesEveryEdit) {
    // The picture takes two letters and turns them into capitals: a becomes A, the 1 is refused
    // and b becomes B. The editor gets only the address, so the validator is declared first and
    // lives longer.
    const tui::PictureValidator id("&&");
    InputEditor editor(2);
    editor.SetWidth(4);
    editor.SetValidator(&id);
    for (const KeyEvent& key : Script("a1b")) {
        editor.HandleKey(key);
    }
    EXPECT_EQ(editor.Text(), "AB");
    // A refused edit leaves the selection as it was.
    editor.SelectAll(true);
    editor.HandleKey(Char('7'));
    EXPECT_EQ(editor.Text(), "AB");
    EXPECT_EQ(editor.SelectionEnd() - editor.SelectionStart(), 2);

    // The x and the minus are refused while the digits go in. On the way to 8192 the text is 8, 81
    // and 819, all below the minimum, so a number that is still too small must be allowed while
    // typing.
    const tui::RangeValidator range(8192, 999999999);
    InputEditor number(9);
    number.SetValidator(&range);
    for (const KeyEvent& key : Script("8x1-92")) {
        number.HandleKey(key);
    }
    EXPECT_EQ(number.Text(), "8192");
}

TEST(InputEditor, PasteTypesEachCharacter) {
    const tui::PictureValidator id("&&");
    InputEditor editor(2);
    editor.SetValidator(&id);
    KeyEvent paste;
    // A refused character does not stop the rest: x goes in as X, 9 is refused, y goes in as Y,
    // and neither the line end nor z is added to the full field.
    paste.paste = "x9y\rz";
    EXPECT_TRUE(editor.HandleKey(paste));
    EXPECT_EQ(editor.Text(), "XY");
}

// Of the 8 columns, one on each side is kept free, which leaves 6 for text. The cursor column is 1
// + cursor - first: at the end of the ten digits this is 1 + 10 - 4 = 7, and after seven steps
// left 1 + 3 - 3 = 1.
TEST(InputEditor, ScrollsHorizontally) {
    struct Case {
        const char* name;
        const char* keys;  // after "0123456789" was set (cursor at the end, nothing selected)
        int first;
        int cursorColumn;
        bool left;
        bool right;
        const char* visible;
    } cases[] = {
        {"end shows the tail", "", 4, 7, true, false, "456789"},
        {"home shows the head", "^", 0, 1, false, true, "012345"},
        {"right within the view", "^>>>>>>", 0, 7, false, true, "012345"},
        {"right past the view", "^>>>>>>>", 1, 7, true, true, "123456"},
        {"left past the view", "<<<<<<<", 3, 1, true, true, "345678"},
        {"deleting at the end pulls back", "^$BBB", 1, 7, true, false, "123456"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputEditor editor(20);
        editor.SetWidth(8);
        editor.SetText("0123456789");
        for (const KeyEvent& key : Script(c.keys)) {
            editor.HandleKey(key);
        }
        EXPECT_EQ(editor.FirstVisible(), c.first);
        EXPECT_EQ(editor.CursorColumn(), c.cursorColumn);
        EXPECT_EQ(editor.MoreLeft(), c.left);
        EXPECT_EQ(editor.MoreRight(), c.right);
        EXPECT_EQ(editor.VisibleText(), c.visible);
    }
}

TEST(InputEditor, MaskHidesTheCharactersAndClicksPlaceTheCursor) {
    InputEditor editor(20);
    editor.SetWidth(6);
    editor.SetText("secret");
    // A width of 6 shows 4 characters. The cursor is at the end after SetText, so the visible part
    // begins at 2.
    EXPECT_EQ(editor.VisibleText('*'), "****");
    editor.ClickAt(1, false);
    EXPECT_EQ(editor.Cursor(), editor.FirstVisible());
    // Column 1 was the first visible character, so extending to column 3 selects two. A click far
    // to the right is then held to the end of the text.
    editor.ClickAt(3, true);
    EXPECT_EQ(editor.SelectionEnd() - editor.SelectionStart(), 2);
    editor.ClickAt(99, false);
    EXPECT_EQ(editor.Cursor(), 6);
    editor.ScrollBy(-10);
    EXPECT_EQ(editor.FirstVisible(), 0);
    // Scrolling takes the cursor along, so that it stays among the 4 visible characters.
    EXPECT_LE(editor.Cursor(), 4);
}

// Text that is set is shortened to fit, whereas a typed character that does not fit is refused.
TEST(InputEditor, SetTextCutsToTheMaximum) {
    InputEditor editor(3);
    editor.SetText("abcdef");
    EXPECT_EQ(editor.Text(), "abc");
}

}  // namespace
