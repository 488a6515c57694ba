// The editor's input: keys, the mouse and the wheel, the edit commands and the scroll bars.
#include <algorithm>

#include "tui/commands.h"
#include "tui/editor.h"
#include "tui/scroll_bar.h"
#include "tui/text_lines.h"

namespace tui {

namespace {

constexpr int WheelLines = 3;

}  // namespace

void Editor::HandleEvent(Event& event) {
    // The base class comes first, so an event that it clears no longer matches any case below.
    View::HandleEvent(event);
    switch (event.what) {
        case evMouseDown:
            HandleMouse(event);
            break;
        case evMouseWheel:
            // The wheel moves the view and not the cursor, so AfterChange must not follow: its
            // TrackCursor would pull the view straight back to the cursor.
            HandleWheel(event);
            ClearEvent(event);
            break;
        case evKeyDown:
            // The refresh for all keys is here, once, so the methods behind HandleKey need only
            // change the model. A key that isn't handled stays uncleared for other views.
            if (HandleKey(event.keyDown)) {
                AfterChange();
                ClearEvent(event);
            }
            break;
        case evCommand:
            if (HandleCommand(event.message.command)) {
                AfterChange();
                ClearEvent(event);
            }
            break;
        case evBroadcast:
            // Other windows' bars broadcast the same command, so the sender is compared with this
            // editor's own two bars. Changes made by UpdateBars itself are skipped through
            // updatingBars_.
            if (event.message.command == cmScrollBarChanged && !updatingBars_ &&
                (event.message.infoPtr == hScrollBar_.Get() ||
                 event.message.infoPtr == vScrollBar_.Get())) {
                // Both values are read whichever bar changed; a missing bar keeps its direction
                // where it is.
                ScrollTo(hScrollBar_ ? hScrollBar_->Value() : delta_.x,
                         vScrollBar_ ? vScrollBar_->Value() : delta_.y);
                ClearEvent(event);
            }
            break;
    }
}

bool Editor::HandleCommand(uint16_t command) {
    switch (command) {
        case cmCut:
            ClipCut();
            // A command counts as handled even if it had nothing to do, such as a cut without a
            // selection, so no other view gets it.
            return true;
        case cmCopy:
            ClipCopy();
            return true;
        case cmPaste:
            ClipPaste();
            return true;
        case cmUndo:
            Undo();
            return true;
        case cmClear:
            Clear();
            return true;
        case cmFind:
            Find();
            return true;
        case cmReplace:
            Replace();
            return true;
        case cmSearchAgain:
            SearchAgain();
            return true;
        default:
            return false;
    }
}

bool Editor::HandleKey(const KeyEvent& key) {
    // Pasted text arrives as one event and goes in with one insert. It is tested first, so line
    // ends and tabs in it are not taken for keys.
    if (!key.paste.empty()) {
        model_.InsertText(key.paste, true);
        return true;
    }
    const bool shift = (key.modifiers & kbShiftMod) != 0;
    const bool ctrl = (key.modifiers & kbCtrlMod) != 0;
    switch (key.code) {
        case kbShiftDel:
            ClipCut();
            return true;
        case kbCtrlIns:
            ClipCopy();
            return true;
        case kbShiftIns:
            ClipPaste();
            return true;
        case kbCtrlDel:
            Clear();
            return true;
        case kbAltBack:
            Undo();
            return true;
        case kbIns:
            // Shift wins over Ctrl when both are held. This covers a plain kbIns that comes with
            // modifiers, next to the combined codes above; only the bare key switches overwrite
            // mode.
            shift ? ClipPaste() : ctrl ? ClipCopy() : model_.SetOverwrite(!model_.Overwrite());
            return true;
        case kbDel:
            shift ? ClipCut() : ctrl ? Clear() : model_.DeleteChar();
            return true;
        case kbBack:
            model_.Backspace();
            return true;
        case kbEnter:
            model_.NewLine();
            return true;
        default:
            break;
    }
    if (key.code == CtrlKeyFor('Y')) {
        model_.DeleteLine();
        return true;
    }
    // Motion keys are tried before typed characters, so a key in the table can't also insert text.
    if (HandleMotionKey(key)) {
        return true;
    }
    // Typed characters; control characters are keys, Alt and Ctrl combinations are hot keys.
    if (key.charCode >= 0x20 && key.charCode != 0x7F &&
        (key.modifiers & (kbAltMod | kbCtrlMod)) == 0) {
        // Overwrite mode is not checked here; the model holds that flag itself.
        model_.Type(key.charCode);
        return true;
    }
    return false;
}

bool Editor::HandleMotionKey(const KeyEvent& key) {
    struct KeyMotion {
        KeyCode code;
        Motion motion;
    };
    static constexpr KeyMotion Motions[] = {
        {kbLeft, Motion::CharLeft},      {kbRight, Motion::CharRight},
        {kbCtrlLeft, Motion::WordLeft},  {kbCtrlRight, Motion::WordRight},
        {kbHome, Motion::LineStart},     {kbEnd, Motion::LineEnd},
        {kbUp, Motion::LineUp},          {kbDown, Motion::LineDown},
        {kbPgUp, Motion::PageUp},        {kbPgDn, Motion::PageDown},
        {kbCtrlPgUp, Motion::TextStart}, {kbCtrlPgDn, Motion::TextEnd},
        {kbCtrlHome, Motion::TextStart}, {kbCtrlEnd, Motion::TextEnd},
    };
    // Shift is taken from the modifiers and not from the table, so every motion can extend the
    // selection without an entry of its own.
    const bool extend = (key.modifiers & kbShiftMod) != 0;
    for (const KeyMotion& entry : Motions) {
        if (entry.code != key.code) {
            continue;
        }
        // The page motions need the view's height and must scroll as well, which the model can't
        // do alone.
        if (entry.motion == Motion::PageUp || entry.motion == Motion::PageDown) {
            Page(entry.motion, extend);
        } else {
            model_.Move(entry.motion, extend);
        }
        return true;
    }
    return false;
}

// A page key moves the view and the cursor alike, so the cursor keeps its row.
void Editor::Page(Motion motion, bool extend) {
    // One line less than the view keeps a line of the old page in sight. A view of one row still
    // moves by one line.
    const int lines = std::max(1, size_.y - 1);
    model_.Move(motion, extend, lines);
    ScrollTo(delta_.x, delta_.y + (motion == Motion::PageUp ? -lines : lines));
}

void Editor::HandleMouse(Event& event) {
    if (event.what != evMouseDown) {
        return;
    }
    Point local = MakeLocal(event.mouse.where);
    // A double click selects the word under the mouse and returns before the drag loop, so a small
    // movement afterwards can't change the selection.
    if (event.mouse.doubleClick) {
        size_t start = 0;
        size_t end = 0;
        WordAround(model_.Buffer(), PositionAt(local), start, end);
        model_.Select(start, end);
        AfterChange();
        ClearEvent(event);
        return;
    }
    // A plain click starts a new selection at this position; with Shift the existing one is
    // extended to it.
    model_.SetCursor(PositionAt(local), (event.mouse.modifiers & kbShiftMod) != 0);
    AfterChange();
    // Dragging selects; held outside the view, the repeated events scroll it on.
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        local = MakeLocal(event.mouse.where);
        model_.SetCursor(PositionAt(local), true);
        AfterChange();
    }
    // Cleared only after the loop, which keeps reusing the same event object for the mouse's
    // movements.
    ClearEvent(event);
}

void Editor::HandleWheel(const Event& event) {
    if (event.mouse.wheel == mwUp) {
        ScrollTo(delta_.x, delta_.y - WheelLines);
    } else if (event.mouse.wheel == mwDown) {
        ScrollTo(delta_.x, delta_.y + WheelLines);
    }
}

}  // namespace tui
