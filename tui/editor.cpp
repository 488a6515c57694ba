// The editor view: drawing, scrolling and the enabled commands. Keys and the mouse are in
// editor_input.cpp, the clipboard and search commands in editor_commands.cpp.
#include "tui/editor.h"

#include <algorithm>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/edit_window.h"
#include "tui/scroll_bar.h"
#include "tui/text_lines.h"

namespace tui {

namespace {

// Palette: text and selected text, the window's scroller entries.
constexpr uint8_t EditorPaletteBytes[] = {6, 7};

// Counts the editors whose sfActive is set. SetState changes it on each switch, and the destructor
// takes out an editor that goes while still active.
int activeEditors = 0;

}  // namespace

int ActiveEditors() {
    return activeEditors;
}

void DisableEditorCommands() {
    View::DisableCommands({cmCut, cmCopy, cmPaste, cmUndo, cmClear, cmSave, cmSaveAs, cmFind,
                           cmReplace, cmSearchAgain});
}

Editor::Editor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
               Indicator* indicator)
    : View(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar), indicator_(indicator) {
    growMode_ = gfGrowHiX | gfGrowHiY;
    options_ |= ofSelectable | ofFirstClick;
    eventMask_ = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
    // With no active editor nothing could answer the edit commands, so they start out disabled; an
    // active editor's commands are left as they are.
    if (activeEditors == 0) {
        DisableEditorCommands();
    }
    ShowCursor();
    // Brings bars, indicator and cursor in line with the new model. UpdateCommands returns at once
    // here unless the view is already active.
    AfterChange();
}

Editor::~Editor() {
    // With sfActive still set, SetState has not counted this editor out, so it is done here.
    // Otherwise the count would stay above zero and the commands would remain enabled.
    if (GetState(sfActive)) {
        --activeEditors;
        if (activeEditors == 0) {
            DisableEditorCommands();
        }
    }
}

void Editor::ModelChanged() {
    AfterChange();
}

Palette Editor::GetPalette() const {
    return Palette(EditorPaletteBytes);
}

// The extra column makes room for the cursor behind the longest line. With a longest line of 10
// and a view 5 wide, the last scroll position is 6, which shows columns 6 to 10.
int Editor::LimitX() const {
    return model_.LongestLine() + 1;
}

int Editor::LimitY() const {
    return int(model_.LineCount());
}

size_t Editor::PositionAt(Point local) const {
    // A drag can give a point above or left of the view, so local may be negative; line and column
    // stop at 0.
    const long line = std::max(0L, long(delta_.y) + local.y);
    const int column = std::max(0, delta_.x + local.x);
    const size_t start = model_.LineStartOf(size_t(line));
    return PositionAtColumn(model_.Buffer(), start, column);
}

void Editor::Draw() {
    const uint8_t normal = GetColor(1);
    const uint8_t selected = GetColor(2);
    const GapBuffer& text = model_.Buffer();
    const size_t selStart = model_.SelStart();
    const size_t selEnd = model_.SelEnd();
    // line and pos step together down the rows, so only the first visible line has to be looked
    // up.
    size_t line = size_t(delta_.y);
    size_t pos = model_.LineStartOf(line);
    for (int y = 0; y < size_.y; ++y, ++line) {
        DrawBuffer buffer;
        buffer.MoveChar(0, ' ', normal, size_.x);
        if (line < model_.LineCount()) {
            const size_t end = LineEnd(text, pos);
            int column = 0;
            size_t p = pos;
            // Each line is walked from its start even when the view is scrolled right, because a
            // tab's width depends on the column where it begins. The walk ends at the view's right
            // edge.
            for (; p < end && column < delta_.x + size_.x; ++p) {
                const uint8_t byte = uint8_t(text.At(p));
                // A tab reaches to the next multiple of TabWidth: if that is 8, a tab at column 3
                // ends at 8, and one at column 8 ends at 16.
                const int next = byte == '\t' ? (column / TabWidth + 1) * TabWidth : column + 1;
                const uint8_t attr = (p >= selStart && p < selEnd) ? selected : normal;
                // Only the visible part of a character is drawn, so a tab cut by the left or right
                // edge still fills the cells that remain in view.
                for (int c = std::max(column, delta_.x); c < next && c < delta_.x + size_.x; ++c) {
                    buffer[c - delta_.x] = Cell{byte == '\t' ? uint8_t(' ') : byte, attr};
                }
                column = next;
            }
            // A selected line end shows as the rest of the row selected.
            if (end >= selStart && end < selEnd && end < text.Length()) {
                // A line that ends left of the view gives a negative difference, so the selected
                // part then starts at cell 0.
                const int from = std::max(column - delta_.x, 0);
                buffer.MoveChar(from, 0, selected, size_.x - from);
            }
            pos = NextLineStart(text, pos);
        }
        WriteLine(0, y, size_.x, 1, buffer);
    }
}

void Editor::ScrollTo(int column, int line) {
    // The last position puts the end of the text on the last row or column; a text smaller than
    // the view allows only 0. Callers may therefore pass any position.
    column = std::clamp(column, 0, std::max(0, LimitX() - size_.x));
    line = std::clamp(line, 0, std::max(0, LimitY() - size_.y));
    if (column != delta_.x || line != delta_.y) {
        delta_ = {column, line};
        DrawView();
    }
    // The bars are updated even when nothing scrolled, since the text's size or the view's size
    // may have changed their ranges.
    UpdateBars();
    UpdateCursor();
}

void Editor::TrackCursor(bool center) {
    const int line = int(model_.CursorLine());
    const int column = model_.CursorColumn();
    Point target = delta_;
    if (center && (line < delta_.y || line >= delta_.y + size_.y)) {
        target.y = line - size_.y / 2;
    } else if (line < delta_.y) {
        target.y = line;
    } else if (line >= delta_.y + size_.y) {
        target.y = line - size_.y + 1;
    }
    if (column < delta_.x) {
        target.x = column;
    } else if (column >= delta_.x + size_.x) {
        target.x = column - size_.x + 1;
    }
    ScrollTo(target.x, target.y);
}

void Editor::UpdateBars() {
    // Setting a bar can make it broadcast cmScrollBarChanged. The flag makes HandleEvent ignore
    // that, or the editor would scroll to the values of half-updated bars.
    updatingBars_ = true;
    if (ScrollBar* bar = hScrollBar_.Get()) {
        bar->SetParams(delta_.x, 0, std::max(0, LimitX() - size_.x), std::max(1, size_.x / 2), 1);
    }
    if (ScrollBar* bar = vScrollBar_.Get()) {
        // A page on the vertical bar is one row less than the view, the same step that Page uses,
        // so one line stays in sight.
        bar->SetParams(delta_.y, 0, std::max(0, LimitY() - size_.y), std::max(1, size_.y - 1), 1);
    }
    updatingBars_ = false;
}

void Editor::UpdateIndicator() {
    if (Indicator* indicator = indicator_.Get()) {
        indicator->SetValue(Point{model_.CursorColumn(), int(model_.CursorLine())},
                            model_.Modified());
    }
}

void Editor::UpdateCursor() {
    SetCursor(model_.CursorColumn() - delta_.x, int(model_.CursorLine()) - delta_.y);
    if (model_.Overwrite()) {
        BlockCursor();
    } else {
        NormalCursor();
    }
}

void Editor::AfterChange() {
    // Tracking comes first, so that the view is drawn at its final scroll position. DrawView still
    // follows, because text or selection can change without any scrolling.
    TrackCursor(false);
    UpdateIndicator();
    DrawView();
    UpdateCommands();
}

void Editor::ChangeBounds(const Rect& bounds) {
    View::ChangeBounds(bounds);
    // The new size may make the old position too large, so it is clamped first; only then is the
    // cursor, which a smaller view may have lost, brought back into sight.
    ScrollTo(delta_.x, delta_.y);
    TrackCursor(false);
}

void Editor::SetState(uint16_t flags, bool enable) {
    // Read before View::SetState changes the flag. Comparing it with enable makes a repeated call
    // with the same state leave activeEditors alone, so each editor is counted once.
    const bool wasActive = GetState(sfActive);
    View::SetState(flags, enable);
    if ((flags & sfActive) != 0 && wasActive != enable) {
        // The count changes before SetCommandsActive, which reads it to see whether another editor
        // is active.
        activeEditors += enable ? 1 : -1;
        for (View* part :
             {static_cast<View*>(hScrollBar_.Get()), static_cast<View*>(vScrollBar_.Get())}) {
            if (part != nullptr) {
                enable ? part->Show() : part->Hide();
            }
        }
        SetCommandsActive(enable);
    }
}

void Editor::SetCommandsActive(bool enable) {
    if (!enable) {
        // When another editor became active before this one stopped, the count is still above zero
        // and the commands stay as that editor set them.
        if (activeEditors == 0) {
            DisableEditorCommands();
        }
        return;
    }
    UpdateCommands();
}

void Editor::UpdateCommands() {
    // The enabled commands are shared by all views, so an inactive editor must leave them to the
    // active one. The clipboard editor gets here too, when a copy updates it.
    if (!GetState(sfActive)) {
        return;
    }
    auto set = [](uint16_t command, bool on) {
        on ? EnableCommand(command) : DisableCommand(command);
    };
    const Editor* clipboard = Clipboard();
    // Cut and copy need a clipboard other than this editor, and paste needs a selection in it,
    // just as ClipCut, ClipCopy and ClipPaste check again for keys that bypass the commands.
    const bool selection = model_.HasSelection();
    set(cmUndo, model_.CanUndo());
    set(cmCut, selection && clipboard != nullptr && !IsClipboard());
    set(cmCopy, selection && clipboard != nullptr && !IsClipboard());
    set(cmClear, selection);
    set(cmPaste, clipboard != nullptr && !IsClipboard() && clipboard->Model().HasSelection());
    View::EnableCommands({cmFind, cmReplace, cmSearchAgain});
}

}  // namespace tui
