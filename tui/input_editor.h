// The editing model of an input line: its text, cursor, selection and horizontal scrolling,
// kept apart from drawing so that it can be driven and checked without a screen.
#pragma once

#include <string>
#include <string_view>

#include "tui/event.h"

namespace tui {

class Validator;

class InputEditor {
public:
    // maxLength: the most characters the text may hold.
    explicit InputEditor(int maxLength) : maxLength_(maxLength < 0 ? 0 : maxLength) {}

    // The width of the view in columns. The first and the last column are kept for the
    // scroll marks, so width - 2 characters are visible.
    void SetWidth(int columns);
    // The validator asked on every edit (not owned; null for none).
    void SetValidator(const Validator* validator) { validator_ = validator; }

    const std::string& Text() const { return text_; }
    int MaxLength() const { return maxLength_; }
    // Replaces the text (cut to the maximum length unless `cut` is false) without asking the
    // validator; the cursor goes to its end and nothing is selected.
    void SetText(std::string_view text, bool cut = true);

    // Selects the whole text with the cursor at its end (on entering the line), or drops the
    // selection and goes back to the start of the text (on leaving it).
    void SelectAll(bool select);

    // Carries out an editing key: the arrows, Ctrl-arrows, Home and End (with Shift: extending
    // the selection), Backspace, Del, Ins (insert/overwrite), Ctrl-Y (clear), a typed character.
    // False when the key is none of these, so that it goes on to the owner. An edit the
    // validator refuses leaves everything as it was and still counts as handled.
    bool HandleKey(const KeyEvent& key);
    // Types the characters of a text one by one (a paste); false when none was taken.
    bool InsertText(std::string_view text);
    // Puts the cursor under a column of the view (extend: the selection grows to it).
    void ClickAt(int column, bool extend);
    // Scrolls the visible part by `delta` characters, as the scroll marks do when clicked.
    void ScrollBy(int delta);

    int Cursor() const { return cursor_; }
    int FirstVisible() const { return first_; }
    int SelectionStart() const { return anchor_ < cursor_ ? anchor_ : cursor_; }
    int SelectionEnd() const { return anchor_ < cursor_ ? cursor_ : anchor_; }
    bool HasSelection() const { return anchor_ != cursor_; }
    bool Overwrite() const { return overwrite_; }

    // What the view shows from column 1 on: the visible part of the text, every character
    // replaced by `mask` when it is not 0.
    std::string VisibleText(char mask = 0) const;
    // True when text is hidden to the left (the mark in column 0) or to the right (the mark in
    // the last column).
    bool MoreLeft() const { return first_ > 0; }
    bool MoreRight() const { return int(text_.size()) - first_ > VisibleColumns(); }
    // The cursor's column within the view.
    int CursorColumn() const { return cursor_ - first_ + 1; }

private:
    int VisibleColumns() const { return width_ > 2 ? width_ - 2 : 0; }
    int Length() const { return int(text_.size()); }
    void MoveCursor(int position, bool extend);
    bool DeleteSelection();
    bool TypeCharacter(char c);
    // Asks the validator about the edited text and takes it, with the cursor at `cursor`;
    // false (and nothing changed) when the validator refuses.
    bool Commit(std::string text, int cursor, bool deletion);
    void KeepCursorVisible();
    int WordLeft() const;
    int WordRight() const;

    std::string text_;
    int maxLength_;
    int width_ = 2;
    int cursor_ = 0;
    int anchor_ = 0;  // the other end of the selection; equal to cursor_ when none
    int first_ = 0;
    bool overwrite_ = false;
    const Validator* validator_ = nullptr;
};

}  // namespace tui
