// Input lines.
#include "tui/input_line.h"

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/message_box.h"

namespace tui {

namespace {

// Passive, active, selected text, scroll marks.
constexpr uint8_t InputLinePalette[] = {19, 19, 20, 21};

constexpr uint8_t LeftMark = 0x11;
constexpr uint8_t RightMark = 0x10;

}  // namespace

// The line owns the validator, while the editor holds a plain pointer to the same object. The
// width must be set before UpdateCursor asks for the cursor column.
InputLine::InputLine(const Rect& bounds, int maxLength, std::unique_ptr<Validator> validator)
    : View(bounds), editor_(maxLength), validator_(std::move(validator)) {
    options_ |= ofSelectable | ofFirstClick;
    editor_.SetWidth(size_.x);
    editor_.SetValidator(validator_.get());
    ShowCursor();
    UpdateCursor();
}

void InputLine::SetText(std::string_view text) {
    ShowText(text, true);
}

void InputLine::ShowText(std::string_view text, bool cut) {
    editor_.SetText(text, cut);
    // The editor leaves the cursor at the end of a new text. This selects it all if the line is
    // selected and otherwise scrolls back to the start.
    editor_.SelectAll(GetState(sfSelected));
    UpdateCursor();
}

void InputLine::SetMasked(bool masked) {
    masked_ = masked;
    DrawView();
}

void InputLine::SelectAll(bool select) {
    editor_.SelectAll(select);
    UpdateCursor();
}

// A line has one binding at a time: binding a string drops a number binding and the other way
// round, so the latest call counts.
void InputLine::Bind(std::string* field) {
    textField_ = field;
    numberField_ = nullptr;
}

void InputLine::Bind(int32_t* field) {
    numberField_ = field;
    textField_ = nullptr;
}

void InputLine::LoadBinding() {
    if (textField_ != nullptr) {
        SetText(*textField_);
    } else if (numberField_ != nullptr) {
        // Shown whole: a number too long for the line is seen and refused by the validator on
        // OK, not cut to other digits that would then be written back.
        ShowText(std::to_string(*numberField_), false);
    }
}

// The text is stored without asking the validator; that check belongs to Valid. Without a binding
// nothing happens.
void InputLine::StoreBinding() {
    if (textField_ != nullptr) {
        *textField_ = Text();
    } else if (numberField_ != nullptr) {
        int32_t value = 0;
        *numberField_ = ParseNumber(Text(), value) ? value : 0;
    }
}

void InputLine::Draw() {
    const bool focused = GetState(sfFocused);
    const uint8_t attr = GetColor(focused ? 2 : 1);
    DrawBuffer buffer;
    // The whole width is blanked first and the text starts in column 1, which leaves the outer
    // columns free for the marks.
    buffer.MoveChar(0, ' ', attr, size_.x);
    buffer.MoveStr(1, editor_.VisibleText(masked_ ? MaskCharacter : 0), attr);
    if (editor_.MoreLeft()) {
        buffer.MoveChar(0, LeftMark, GetColor(4), 1);
    }
    if (editor_.MoreRight()) {
        buffer.MoveChar(size_.x - 1, RightMark, GetColor(4), 1);
    }
    if (focused && editor_.HasSelection()) {
        // Selection positions are turned into visible ones and limited to the text columns. With
        // first 5, selection 3 to 9 and width 10, from is 0 and to is 4, so columns 1 to 4 are
        // coloured.
        const int first = editor_.FirstVisible();
        const int from = std::max(editor_.SelectionStart() - first, 0);
        const int to = std::min(editor_.SelectionEnd() - first, size_.x - 2);
        for (int i = from; i < to; ++i) {
            buffer.PutAttribute(i + 1, GetColor(3));
        }
    }
    WriteLine(0, 0, size_.x, size_.y, buffer);
}

Palette InputLine::GetPalette() const {
    return InputLinePalette;
}

void InputLine::HandleEvent(Event& event) {
    View::HandleEvent(event);
    // Tested after the base class has seen the event, so a state change made there already counts
    // for this same event.
    if (!GetState(sfSelected)) {
        return;
    }
    if (event.what == evMouseDown) {
        HandleMouse(event);
    } else if (event.what == evKeyDown && editor_.HandleKey(event.keyDown)) {
        UpdateCursor();
        ClearEvent(event);
    }
}

void InputLine::HandleMouse(Event& event) {
    const Point local = MakeLocal(event.mouse.where);
    // Handled before the marks, so a double click on a mark selects the text instead of scrolling.
    if (event.mouse.doubleClick) {
        SelectAll(true);
        ClearEvent(event);
        return;
    }
    if (local.x == 0 && editor_.MoreLeft()) {
        // The first step is made at once and further ones on each auto event, until MouseEvent
        // returns false. ScrollBy stops at the ends by itself.
        do {
            editor_.ScrollBy(-1);
            UpdateCursor();
        } while (MouseEvent(event, evMouseAuto));
    } else if (local.x == size_.x - 1 && editor_.MoreRight()) {
        do {
            editor_.ScrollBy(1);
            UpdateCursor();
        } while (MouseEvent(event, evMouseAuto));
    } else {
        // Without Shift the click sets the anchor, and the drag below extends from there; with
        // Shift the old anchor is kept.
        editor_.ClickAt(local.x, (event.mouse.modifiers & kbShiftMod) != 0);
        UpdateCursor();
        // Dragging selects.
        while (MouseEvent(event, evMouseMove | evMouseAuto)) {
            editor_.ClickAt(MakeLocal(event.mouse.where).x, true);
            UpdateCursor();
        }
    }
    ClearEvent(event);
}

void InputLine::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    // Selecting the line, or activating it while it is selected, selects the text; the opposite
    // change drops the selection and shows the start of the text.
    if ((flags & sfSelected) != 0 || ((flags & sfActive) != 0 && GetState(sfSelected))) {
        SelectAll(enable);
    }
    // The colours depend on sfFocused, and a pure focus change does not pass through SelectAll,
    // which would redraw.
    if ((flags & sfFocused) != 0) {
        DrawView();
    }
}

void InputLine::ChangeBounds(const Rect& bounds) {
    // The base class goes first, because the editor's width is taken from size_ afterwards.
    View::ChangeBounds(bounds);
    editor_.SetWidth(size_.x);
    UpdateCursor();
}

bool InputLine::Valid(uint16_t command) {
    if (command == cmCancel || command == cmValid || validator_ == nullptr) {
        return View::Valid(command);
    }
    if (validator_->IsValid(Text())) {
        return true;
    }
    MessageBox(validator_->ErrorText(), mfError | mfOKButton);
    // The message box comes first; then the line takes the focus and is selected in full, so that
    // typing replaces the refused text.
    Focus();
    SelectAll(true);
    return false;
}

// Must follow changes made to the editor, which knows nothing of the screen. It passes on the
// cursor's place and shape, a block for overwrite mode, and redraws the line.
void InputLine::UpdateCursor() {
    SetCursor(editor_.CursorColumn(), 0);
    if (editor_.Overwrite()) {
        BlockCursor();
    } else {
        NormalCursor();
    }
    DrawView();
}

}  // namespace tui
