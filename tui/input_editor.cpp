// Editing keys of the input line.
#include "tui/input_editor.h"

#include <algorithm>

#include "tui/keys.h"
#include "tui/validator.h"

namespace tui {

namespace {

constexpr KeyCode kbCtrlY = 0x1519;

}  // namespace

void InputEditor::SetWidth(int columns) {
    // Two columns are kept for the scroll marks, so a narrower view counts as two and shows no
    // characters.
    width_ = std::max(columns, 2);
    KeepCursorVisible();
}

// The constructor keeps maxLength_ from being negative, so the cast is sound. With cut false the
// text may be longer than maxLength_; inserting is then refused, and the first accepted edit
// shortens it in Commit.
void InputEditor::SetText(std::string_view text, bool cut) {
    text_.assign(cut ? text.substr(0, size_t(maxLength_)) : text);
    cursor_ = anchor_ = Length();
    first_ = 0;
    KeepCursorVisible();
}

void InputEditor::SelectAll(bool select) {
    if (select) {
        anchor_ = 0;
        cursor_ = Length();
    } else {
        // A line that is left shows the start of its text again.
        anchor_ = cursor_ = first_ = 0;
    }
    KeepCursorVisible();
}

bool InputEditor::HandleKey(const KeyEvent& key) {
    // A paste is tested before the key code and counts as handled even when no character of it was
    // taken.
    if (!key.paste.empty()) {
        InsertText(key.paste);
        return true;
    }
    const bool extend = (key.modifiers & kbShiftMod) != 0;
    switch (key.code) {
        case kbLeft:
            MoveCursor(cursor_ - 1, extend);
            return true;
        case kbRight:
            MoveCursor(cursor_ + 1, extend);
            return true;
        case kbCtrlLeft:
            MoveCursor(WordLeft(), extend);
            return true;
        case kbCtrlRight:
            MoveCursor(WordRight(), extend);
            return true;
        case kbHome:
            MoveCursor(0, extend);
            return true;
        case kbEnd:
            MoveCursor(Length(), extend);
            return true;
        case kbBack:
            // DeleteSelection returns true whenever there was a selection, even if the validator
            // refused, so a refused deletion does not go on to remove a single character.
            if (!DeleteSelection() && cursor_ > 0) {
                // The edit is made on a copy, because Commit may refuse it and text_ must then
                // stay as it was.
                std::string edited = text_;
                edited.erase(size_t(cursor_ - 1), 1);
                Commit(std::move(edited), cursor_ - 1, true);
            }
            return true;
        case kbDel:
            if (!DeleteSelection() && cursor_ < Length()) {
                std::string edited = text_;
                edited.erase(size_t(cursor_), 1);
                Commit(std::move(edited), cursor_, true);
            }
            return true;
        case kbIns:
            overwrite_ = !overwrite_;
            return true;
        case kbCtrlY:
            Commit(std::string(), 0, true);
            return true;
        default:
            break;
    }
    const uint8_t c = key.charCode;
    if (c < 0x20 || key.code == kbCtrlBack || (key.modifiers & (kbAltMod | kbCtrlMod)) != 0) {
        return false;
    }
    // The result is ignored: a character refused because the line is full or the validator objects
    // is still used up here.
    TypeCharacter(char(c));
    return true;
}

bool InputEditor::InsertText(std::string_view text) {
    bool any = false;
    for (char c : text) {
        // Control characters such as line breaks are left out, so pasted lines run together.
        if (uint8_t(c) >= 0x20) {
            // The call stands before the ||, so typing goes on after an earlier character has
            // succeeded.
            any = TypeCharacter(c) || any;
        }
    }
    return any;
}

void InputEditor::ClickAt(int column, bool extend) {
    // Column 1 shows the character at first_: with first_ 5, column 3 gives position 7. Column 0
    // and anything left of it give first_, and MoveCursor limits positions past the end.
    MoveCursor(first_ + std::max(column - 1, 0), extend);
}

void InputEditor::ScrollBy(int delta) {
    // The furthest start that still fills the view: 20 characters in 8 visible columns give 12.
    const int last = std::max(Length() - VisibleColumns(), 0);
    first_ = std::clamp(first_ + delta, 0, std::max(last, first_));
    // The cursor stays on the visible part.
    cursor_ = std::clamp(cursor_, first_, first_ + VisibleColumns());
    cursor_ = std::min(cursor_, Length());
    // Scrolling drops the selection, since the cursor may have been moved to stay in view.
    anchor_ = cursor_;
}

std::string InputEditor::VisibleText(char mask) const {
    // first_ never exceeds the text length, which substr needs in order not to throw.
    std::string visible = text_.substr(size_t(first_), size_t(VisibleColumns()));
    if (mask != 0) {
        visible.assign(visible.size(), mask);
    }
    return visible;
}

void InputEditor::MoveCursor(int position, bool extend) {
    cursor_ = std::clamp(position, 0, Length());
    // With extend the anchor stays behind, and the span between it and the cursor is the
    // selection.
    if (!extend) {
        anchor_ = cursor_;
    }
    KeepCursorVisible();
}

bool InputEditor::DeleteSelection() {
    if (!HasSelection()) {
        return false;
    }
    std::string edited = text_;
    edited.erase(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart()));
    Commit(std::move(edited), SelectionStart(), true);
    return true;
}

bool InputEditor::TypeCharacter(char c) {
    std::string edited = text_;
    int at = cursor_;
    if (HasSelection()) {
        at = SelectionStart();
        edited.erase(size_t(at), size_t(SelectionEnd() - at));
    }
    // At the end of the text there is nothing to overwrite, so the character is inserted instead,
    // subject to the length limit.
    if (overwrite_ && at < int(edited.size())) {
        edited[size_t(at)] = c;
    } else if (int(edited.size()) < maxLength_) {
        edited.insert(size_t(at), 1, c);
    } else {
        return false;
    }
    return Commit(std::move(edited), at + 1, false);
}

// Typing and deleting both end here, and members change only after the validator has agreed. It
// gets the local copy and may lengthen it.
bool InputEditor::Commit(std::string text, int cursor, bool deletion) {
    // Taken before the validator runs, to tell later whether it added characters. If "12" with the
    // cursor at 2 comes back as "12/", the cursor moves to 3; a cursor in the middle of the text
    // stays put.
    const size_t expected = text.size();
    if (validator_ != nullptr && !validator_->IsValidInput(text, deletion)) {
        return false;
    }
    if (int(text.size()) > maxLength_) {
        text.resize(size_t(maxLength_));
    }
    // Characters the validator filled in behind the typed one put the cursor behind them.
    if (!deletion && text.size() > expected && cursor == int(expected)) {
        cursor = int(text.size());
    }
    text_ = std::move(text);
    cursor_ = anchor_ = std::clamp(cursor, 0, Length());
    KeepCursorVisible();
    return true;
}

// Restores the scroll position after a change of text, cursor or width. The cursor may stand one
// past the last visible character: with 8 visible columns and the cursor at 20, first_ becomes at
// least 12 and the cursor is drawn in column 9, the last of 10.
void InputEditor::KeepCursorVisible() {
    const int visible = VisibleColumns();
    first_ = std::min(first_, cursor_);
    first_ = std::max(first_, cursor_ - visible);
    // No blank stretch at the end while text is hidden to the left.
    first_ = std::max(std::min(first_, Length() - visible), 0);
}

// Skips blanks and then the word before them: in "one two", position 7 goes to 4, and 4 goes to 0.
int InputEditor::WordLeft() const {
    int p = cursor_;
    while (p > 0 && text_[size_t(p - 1)] == ' ') {
        --p;
    }
    while (p > 0 && text_[size_t(p - 1)] != ' ') {
        --p;
    }
    return p;
}

// Leaves the current word and then the blanks behind it, so it stops at the start of the next word
// or at the end of the text: in "one two", 0 goes to 4.
int InputEditor::WordRight() const {
    int p = cursor_;
    while (p < Length() && text_[size_t(p)] != ' ') {
        ++p;
    }
    while (p < Length() && text_[size_t(p)] == ' ') {
        ++p;
    }
    return p;
}

}  // namespace tui
