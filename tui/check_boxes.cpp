// Check boxes.
#include "tui/check_boxes.h"

#include <algorithm>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/hot_key.h"
#include "tui/keys.h"

namespace tui {

namespace {

// Normal text, selected text, normal hot letter, selected hot letter, disabled text.
constexpr uint8_t ClusterPalette[] = {16, 17, 18, 18, 31};

// Each item is " [X] " and its text; columns are the widest text plus this apart.
constexpr int BoxWidth = 5;
// One more than BoxWidth, which leaves a blank cell between columns: with a widest text of 8, an
// item takes 13 cells and the next column starts at 14.
constexpr int ColumnGap = 6;

}  // namespace

CheckBoxes::CheckBoxes(const Rect& bounds, std::vector<std::string> items)
    : View(bounds), items_(std::move(items)) {
    // value_ has 16 bits, so a seventeenth item would have no bit to keep its mark in.
    if (items_.size() > 16) {
        items_.resize(16);
    }
    // The pre- and post-process phases bring in keys while another view has the focus, which
    // HandleKey needs for the hot letters.
    options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    SetCursor(2, 0);
    ShowCursor();
}

// Bits above the last item are kept as given, and StoreBinding writes them back.
void CheckBoxes::SetValue(uint16_t value) {
    value_ = value;
    DrawView();
}

void CheckBoxes::Press(int item) {
    if (item >= 0 && item < ItemCount()) {
        value_ = uint16_t(value_ ^ (1u << item));
        DrawView();
    }
}

void CheckBoxes::LoadBinding() {
    if (field_ != nullptr) {
        SetValue(*field_);
    }
}

void CheckBoxes::StoreBinding() {
    if (field_ != nullptr) {
        *field_ = value_;
    }
}

// Adds up the widths of the full columns before the item's own. With 3 rows, item 4 passes over
// only items 0 to 2; if their widest text is 8, its column starts at 14.
int CheckBoxes::Column(int item) const {
    // At least one row, as a step of 0 would never end the loop.
    const int rows = std::max(size_.y, 1);
    int column = 0;
    for (int first = 0; first + rows <= item; first += rows) {
        int widest = 0;
        for (int i = first; i < first + rows && i < ItemCount(); ++i) {
            widest = std::max(widest, CStrLen(items_[size_t(i)]));
        }
        column += widest + ColumnGap;
    }
    return column;
}

int CheckBoxes::FindItem(Point local) const {
    const int rows = std::max(size_.y, 1);
    for (int item = 0; item < ItemCount(); ++item) {
        const int x = Column(item);
        const int width = BoxWidth + CStrLen(items_[size_t(item)]);
        // Box and text count as a hit, the gap does not. With 3 rows, item 4 is on row 1.
        if (local.y == item % rows && local.x >= x && local.x < x + width) {
            return item;
        }
    }
    return -1;
}

void CheckBoxes::Draw() {
    const bool disabled = GetState(sfDisabled);
    const uint8_t normal = GetColor(disabled ? 5 : 1);
    const uint8_t normalHot = GetColor(disabled ? 5 : 3);
    const uint8_t selected = GetColor(2);
    const uint8_t selectedHot = GetColor(4);
    const int rows = std::max(size_.y, 1);
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer buffer;
        buffer.MoveChar(0, ' ', normal, size_.x);
        for (int item = y; item < ItemCount(); item += rows) {
            // Without the focus the selected item looks like the others, which is why SetState
            // redraws on a focus change.
            const bool current = item == selected_ && GetState(sfFocused) && !disabled;
            const uint8_t attr = current ? selected : normal;
            const int x = Column(item);
            const int width = BoxWidth + CStrLen(items_[size_t(item)]);
            buffer.MoveChar(x, ' ', attr, width);
            buffer.MoveStr(x, " [ ] ", attr);
            buffer.PutChar(x + 2, Mark(item) ? 'X' : ' ');
            buffer.MoveCStr(x + BoxWidth, items_[size_t(item)], attr,
                            current ? selectedHot : normalHot);
        }
        WriteLine(0, y, size_.x, 1, buffer);
    }
    SetCursor(Column(selected_) + 2, selected_ % rows);
}

Palette CheckBoxes::GetPalette() const {
    return ClusterPalette;
}

void CheckBoxes::MoveSelection(int item) {
    if (ItemCount() == 0) {
        return;
    }
    // In C++ the remainder of a negative number is not positive, hence the second step: with 5
    // items, Up from item 0 gives -1, then 4. Left and Right wrap over the whole list too, so with
    // 3 rows Right from item 4 gives 7, then 2.
    selected_ = (item % ItemCount() + ItemCount()) % ItemCount();
    DrawView();
}

void CheckBoxes::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (GetState(sfDisabled)) {
        return;
    }
    if (event.what == evMouseDown) {
        const int item = FindItem(MakeLocal(event.mouse.where));
        if (item >= 0) {
            MoveSelection(item);
            Press(item);
        }
        ClearEvent(event);
    } else if (event.what == evKeyDown && HandleKey(event)) {
        ClearEvent(event);
    }
}

bool CheckBoxes::HandleKey(Event& event) {
    const KeyEvent& key = event.keyDown;
    const bool focused = GetState(sfFocused);
    const int rows = std::max(size_.y, 1);
    // Arrows and Space count only in the focused phase; in the others the key may be meant for
    // another view. Without an owner they do nothing.
    if (focused && Owner() != nullptr && Owner()->CurrentPhase() == Phase::Focused) {
        switch (key.code) {
            case kbUp:
                MoveSelection(selected_ - 1);
                return true;
            case kbDown:
                MoveSelection(selected_ + 1);
                return true;
            case kbLeft:
                MoveSelection(selected_ - rows);
                return true;
            case kbRight:
                MoveSelection(selected_ + rows);
                return true;
            default:
                break;
        }
        if (key.charCode == ' ' && key.modifiers == 0) {
            Press(selected_);
            return true;
        }
    }
    for (int item = 0; item < ItemCount(); ++item) {
        const uint8_t hot = HotKeyOf(items_[size_t(item)]);
        // A bare letter works from outside only in the post-process phase, after the focused view
        // had its chance, so an input line can still take it as text. Alt with the letter works in
        // any phase.
        const bool plain =
            (focused || (Owner() != nullptr && Owner()->CurrentPhase() == Phase::PostProcess)) &&
            IsPlainHotKey(key, hot);
        if (IsAltHotKey(key, hot) || plain) {
            Focus();
            MoveSelection(item);
            Press(item);
            return true;
        }
    }
    return false;
}

void CheckBoxes::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    if ((flags & sfFocused) != 0) {
        DrawView();
    }
}

}  // namespace tui
