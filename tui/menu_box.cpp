// A dropped menu box: framed items with their shortcut texts, separators and the highlight.
#include <algorithm>

#include "tui/draw_buffer.h"
#include "tui/menu_bar.h"
#include "tui/palette.h"

namespace tui {

namespace {

// Blanks between the widest label and the widest shortcut text.
constexpr int ShortcutGap = 3;
constexpr uint8_t SubMenuMark = 0x10;  // ►

}  // namespace

// The 4 extra columns are a frame and a blank on each side, the 2 extra rows the top and bottom
// frame. For a widest label of 5 and a widest shortcut of 9, the width is 5 + 3 + 9 + 4 = 21.
Point MenuBox::SizeFor(const Menu& items) {
    int labels = 0;
    int shortcuts = 0;
    for (const MenuItem& item : items) {
        labels = std::max(labels, CStrLen(item.label));
        // A submenu shows its one-cell mark in place of a shortcut text.
        int shortcut = item.IsSubMenu() ? 1 : int(item.shortcut.size());
        shortcuts = std::max(shortcuts, shortcut);
    }
    int width = labels + (shortcuts > 0 ? ShortcutGap + shortcuts : 0) + 4;
    return Point{width, int(items.size()) + 2};
}

// The box keeps a reference to the items, so the menu must outlive it.
MenuBox::MenuBox(Point topLeft, const Menu& items, const Rect& limits)
    : View(Rect(topLeft, topLeft + SizeFor(items))), items_(items) {
    state_ |= sfShadow;
    Rect r = GetBounds();
    if (r.b.x > limits.b.x) {
        // Shifts left just enough to fit: with limits 0 to 80, a box from 70 to 91 moves by -11 to
        // 59. A box wider than the limits starts at their left edge and runs over on the right.
        r.Move(std::max(limits.a.x, limits.b.x - r.Width()) - r.a.x, 0);
    }
    if (r.b.y > limits.b.y) {
        r.Move(0, std::max(limits.a.y, limits.b.y - r.Height()) - r.a.y);
    }
    origin_ = r.a;
    // Highlights the first item that is not a separator; current_ stays -1 if there is none.
    for (size_t i = 0; i < items_.size(); ++i) {
        if (!items_[i].IsSeparator()) {
            current_ = int(i);
            break;
        }
    }
}

Palette MenuBox::GetPalette() const {
    return MenuPalette();
}

void MenuBox::SetCurrentItem(int index) {
    current_ = index;
    DrawView();
}

int MenuBox::ItemAtRow(int y) const {
    // Row 0 is the top frame, so row 1 is item 0. The bottom frame row gives an index past the
    // end.
    int index = y - 1;
    if (index < 0 || index >= int(items_.size()) || items_[size_t(index)].IsSeparator()) {
        return -1;
    }
    return index;
}

void MenuBox::Draw() {
    uint8_t frame = GetColor(MenuNormal);
    int right = size_.x - 1;
    // One buffer serves for each row in turn, so a row has to be filled over its full width before
    // its details go in.
    DrawBuffer buffer;
    buffer.MoveChar(0, 0xC4, frame, size_.x);
    buffer.PutChar(0, 0xDA);
    buffer.PutChar(right, 0xBF);
    WriteBuf(0, 0, size_.x, 1, &buffer[0]);
    for (size_t i = 0; i < items_.size(); ++i) {
        const MenuItem& item = items_[i];
        int y = int(i) + 1;
        if (item.IsSeparator()) {
            buffer.MoveChar(0, 0xC4, frame, size_.x);
            buffer.PutChar(0, 0xC3);
            buffer.PutChar(right, 0xB4);
        } else {
            bool enabled = ItemEnabled(item);
            bool selected = int(i) == current_;
            uint8_t base = selected ? MenuSelected : MenuNormal;
            uint8_t normal = GetColor(enabled ? base : uint8_t(base + 1));
            uint8_t hot = GetColor(enabled ? uint8_t(base + 2) : uint8_t(base + 1));
            buffer.MoveChar(0, ' ', normal, size_.x);
            buffer.MoveCStr(2, item.label, normal, hot);
            if (item.IsSubMenu()) {
                buffer.PutChar(right - 2, SubMenuMark);
            } else if (!item.shortcut.empty()) {
                // Ends one blank before the frame: in a box 21 wide, right is 20 and a text of 9
                // fills columns 10 to 18. The submenu mark sits in that last column, 18.
                buffer.MoveStr(right - 1 - int(item.shortcut.size()), item.shortcut, 0);
            }
            // Written last, because the fill above gave the edge cells the item's colour; the
            // highlight thus stays inside the frame.
            buffer[0] = Cell{0xB3, frame};
            buffer[right] = Cell{0xB3, frame};
        }
        WriteBuf(0, y, size_.x, 1, &buffer[0]);
    }
    buffer.MoveChar(0, 0xC4, frame, size_.x);
    buffer.PutChar(0, 0xC0);
    buffer.PutChar(right, 0xD9);
    WriteBuf(0, size_.y - 1, size_.x, 1, &buffer[0]);
}

}  // namespace tui
