// The text of one editor with its cursor, selection, line-end style and undo, free of any view:
// the Editor view only turns keys and the mouse into these operations and draws the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tui/gap_buffer.h"
#include "tui/text_search.h"

namespace tui {

// How the text's lines end. A file keeps the style it was found in; new lines follow it.
enum class LineEndStyle { CrLf, Lf };

// The cursor motions of the editor's keys.
enum class Motion {
    CharLeft,
    CharRight,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    TextStart,
    TextEnd,
};

class EditModel {
public:
    // Replaces the whole text (a file just loaded, say): cursor at the start, nothing selected,
    // no undo, not modified. The line-end style is that of the text's first line end; a text
    // without one (a new or empty file) gets CR LF.
    void SetText(std::string&& text);

    const GapBuffer& Buffer() const { return text_; }
    size_t Length() const { return text_.Length(); }
    std::string Text() const { return text_.Text(); }
    LineEndStyle LineEnds() const { return style_; }
    std::string_view LineEndText() const { return style_ == LineEndStyle::CrLf ? "\r\n" : "\n"; }

    // The cursor is a byte position; the selection runs between the anchor and the cursor.
    size_t Cursor() const { return cursor_; }
    size_t Anchor() const { return anchor_; }
    size_t SelStart() const { return cursor_ < anchor_ ? cursor_ : anchor_; }
    size_t SelEnd() const { return cursor_ < anchor_ ? anchor_ : cursor_; }
    bool HasSelection() const { return cursor_ != anchor_; }
    std::string SelectedText() const { return text_.Copy(SelStart(), SelEnd() - SelStart()); }

    // Puts the cursor at pos (moved into the text and off the middle of a CR LF); with extend
    // the anchor stays, so the selection runs from it to pos, otherwise nothing is selected.
    void SetCursor(size_t pos, bool extend);
    // Selects [from, to) with the cursor at `to`.
    void Select(size_t from, size_t to);
    // One motion of a key; pageLines is how far PageUp and PageDown go.
    void Move(Motion motion, bool extend, int pageLines = 1);

    // The cursor's line (from 0) and screen column (from 0, tabs expanded).
    size_t CursorLine() const { return cursorLine_; }
    int CursorColumn() const;
    size_t LineCount() const { return lineCount_; }
    // The widest line's width in columns as far as seen (at SetText, grown by edits).
    int LongestLine() const { return longestLine_; }
    // The start of line `line` (from 0; past the last line: the last line's start).
    size_t LineStartOf(size_t line) const;

    // Editing. Each replaces the selection when there is one.
    // A typed character; in overwrite mode it replaces the character under the cursor, but
    // never a line end.
    void Type(uint8_t byte);
    // Enter: a line end of the text's style, then, with auto-indent, the blanks and tabs that
    // begin the current line (as far as the cursor).
    void NewLine();
    // Inserts a text as it stands (a paste), its line ends turned into the text's style: CR LF
    // and LF, and with lineEndsFromTerminal a lone CR too, as terminals paste them.
    void InsertText(std::string_view text, bool lineEndsFromTerminal = false);
    // Replaces the selection by text and selects the new text (the clipboard takes cuts so).
    void ReplaceAndSelect(std::string_view text);
    // Replaces the selection (a found text) and puts the cursor after the new text.
    void ReplaceSelection(std::string_view text);
    void Backspace();
    void DeleteChar();
    // Ctrl-Y: the cursor's line with its line end.
    void DeleteLine();
    void DeleteSelection();

    // Undoes the last contiguous change (a run of typing or deleting, or one paste, cut, line
    // deletion or replacement) and restores the cursor and selection from before it. Undoing
    // again redoes it.
    void Undo();
    bool CanUndo() const { return undoEnabled_ && undo_.valid; }

    bool Overwrite() const { return overwrite_; }
    void SetOverwrite(bool on) { overwrite_ = on; }
    bool AutoIndent() const { return autoIndent_; }
    void SetAutoIndent(bool on) { autoIndent_ = on; }
    bool UndoEnabled() const { return undoEnabled_; }
    void SetUndoEnabled(bool on);
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    // Grows with every change of the text, so that views can tell when to redraw.
    uint64_t Version() const { return version_; }

    // The next occurrence of a text at or after `from`, or GapBuffer::npos.
    size_t Find(std::string_view what, SearchOptions options, size_t from);
    // Replaces every occurrence of `what` in the whole text in one pass, as one change that
    // Undo takes back whole; the cursor goes behind the last replacement. Gives the number of
    // occurrences replaced (0: nothing changed).
    size_t ReplaceAll(std::string_view what, std::string_view with, SearchOptions options);

private:
    // What the last change replaced, to undo it: `inserted` bytes at pos stand where `deleted`
    // was. An open record grows with the next typing or deletion that joins it.
    struct UndoRecord {
        bool valid = false;
        bool open = false;
        size_t pos = 0;
        size_t inserted = 0;
        std::string deleted;
        size_t cursorBefore = 0;
        size_t anchorBefore = 0;
    };
    enum class Kind { Joining, Single };

    void Change(size_t pos, size_t eraseCount, std::string_view insert, Kind kind);
    void Record(size_t pos, size_t eraseCount, std::string_view insert, Kind kind);
    void Apply(size_t pos, size_t eraseCount, std::string_view insert);
    void MoveCursorTo(size_t pos);
    void NoteLineWidth(size_t pos);
    std::string Converted(std::string_view text, bool loneCr) const;
    size_t VerticalTarget(long lines);

    GapBuffer text_;
    LineEndStyle style_ = LineEndStyle::CrLf;
    size_t cursor_ = 0;
    size_t anchor_ = 0;
    size_t cursorLine_ = 0;
    size_t lineCount_ = 1;
    int longestLine_ = 0;
    int goalColumn_ = -1;  // the column that up and down keep to, -1 when not moving up or down
    bool overwrite_ = false;
    bool autoIndent_ = true;
    bool undoEnabled_ = true;
    bool modified_ = false;
    uint64_t version_ = 0;
    UndoRecord undo_;
    // The last line start looked up, a shortcut for the next look-up nearby.
    mutable size_t cachedLine_ = 0;
    mutable size_t cachedStart_ = 0;
};

}  // namespace tui
