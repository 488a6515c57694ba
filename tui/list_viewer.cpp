// List viewers.
#include "tui/list_viewer.h"

#include <algorithm>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/keys.h"

namespace tui {

namespace {

// Active, inactive, focused, selected, divider.
constexpr uint8_t ListViewerPalette[] = {26, 26, 27, 28, 29};

}  // namespace

ListViewer::ListViewer(const Rect& bounds, ScrollBar* vScrollBar)
    : View(bounds), vScrollBar_(vScrollBar) {
    options_ |= ofSelectable | ofFirstClick;
    // The bar reports its changes by broadcast, and HandleEvent needs the wheel as well, so both
    // are added to the mask.
    eventMask_ |= evBroadcast | evMouseWheel;
    ShowCursor();
}

// Clamps the old focus and top to the new range before anything uses them: with 5 items a focus of
// 7 becomes 4. The bar gets its new limits before FocusItem compares and sets its value.
void ListViewer::SetRange(int range) {
    range_ = std::max(range, 0);
    focused_ = std::clamp(focused_, 0, std::max(range_ - 1, 0));
    top_ = std::clamp(top_, 0, std::max(range_ - 1, 0));
    UpdateBar();
    FocusItem(focused_);
    DrawView();
}

// Takes any number and clamps it, so callers pass focused_ - 1 or range_ - 1 unchecked; an empty
// list keeps focus 0. Scrolls no further than needed: with 10 rows and top 0, item 12 makes top 3.
void ListViewer::FocusItem(int item) {
    item = std::clamp(item, 0, std::max(range_ - 1, 0));
    const bool changed = item != focused_;
    focused_ = item;
    if (focused_ < top_) {
        top_ = focused_;
    } else if (size_.y > 0 && focused_ >= top_ + size_.y) {
        top_ = focused_ - size_.y + 1;
    }
    // HandleEvent calls FocusItem again for the bar's change broadcast; skipping a bar that
    // already agrees ends that round trip.
    if (ScrollBar* bar = vScrollBar_.Get(); bar != nullptr && bar->Value() != focused_) {
        bar->SetValue(focused_);
    }
    SetCursor(0, focused_ - top_);
    DrawView();
    if (changed) {
        FocusChanged();
    }
}

void ListViewer::Draw() {
    const bool active = GetState(sfSelected) && GetState(sfActive);
    const uint8_t normal = GetColor(active ? 1 : 2);
    for (int y = 0; y < size_.y; ++y) {
        const int item = top_ + y;
        uint8_t attr = normal;
        // An empty list still has focused_ 0, so the range test keeps its first row from being
        // highlighted.
        if (item == focused_ && item < range_) {
            attr = GetColor(active ? 3 : 4);
        }
        DrawBuffer buffer;
        buffer.MoveChar(0, ' ', attr, size_.x);
        if (item < range_) {
            buffer.MoveStr(1, GetText(item, size_.x - 1), attr);
        }
        WriteLine(0, y, size_.x, 1, buffer);
    }
}

Palette ListViewer::GetPalette() const {
    return ListViewerPalette;
}

void ListViewer::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        HandleMouse(event);
    } else if (event.what == evMouseWheel) {
        FocusItem(focused_ + (event.mouse.wheel == mwUp ? -1 : 1));
        ClearEvent(event);
    } else if (event.what == evKeyDown && GetState(sfSelected) && HandleKey(event.keyDown)) {
        ClearEvent(event);
    } else if (event.what == evBroadcast && event.message.command == cmScrollBarChanged &&
               event.message.infoPtr == vScrollBar_.Get() && vScrollBar_.Get() != nullptr) {
        FocusItem(vScrollBar_->Value());
    }
}

void ListViewer::HandleMouse(Event& event) {
    // The first press of the pair has already moved the focus to the item, so only the selection
    // is left to do.
    if (event.mouse.doubleClick) {
        SelectItem(focused_);
        ClearEvent(event);
        return;
    }
    // The body runs once for the press, then for each move or repeat until MouseEvent returns
    // false. Beyond the top or bottom edge each event moves one item, so evMouseAuto keeps
    // scrolling while the mouse rests there. Rows below the last item change nothing.
    do {
        const Point local = MakeLocal(event.mouse.where);
        if (local.y < 0) {
            FocusItem(focused_ - 1);
        } else if (local.y >= size_.y) {
            FocusItem(focused_ + 1);
        } else if (top_ + local.y < range_) {
            FocusItem(top_ + local.y);
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    ClearEvent(event);
}

bool ListViewer::HandleKey(const KeyEvent& key) {
    // A page is one row less than the height, so one item stays in sight as context; the minimum
    // of 1 keeps the page keys moving in a one-row list.
    const int page = std::max(size_.y - 1, 1);
    switch (key.code) {
        case kbUp:
            FocusItem(focused_ - 1);
            return true;
        case kbDown:
            FocusItem(focused_ + 1);
            return true;
        case kbPgUp:
            FocusItem(focused_ - page);
            return true;
        case kbPgDn:
            FocusItem(focused_ + page);
            return true;
        case kbHome:
            // Home and End go to the first and last visible rows; Ctrl-PgUp and Ctrl-PgDn go to
            // the ends of the list.
            FocusItem(top_);
            return true;
        case kbEnd:
            FocusItem(top_ + size_.y - 1);
            return true;
        case kbCtrlPgUp:
            FocusItem(0);
            return true;
        case kbCtrlPgDn:
            FocusItem(range_ - 1);
            return true;
        default:
            return false;
    }
}

void ListViewer::SelectItem(int) {}

void ListViewer::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    if ((flags & (sfSelected | sfActive | sfFocused)) != 0) {
        DrawView();
    }
}

void ListViewer::ChangeBounds(const Rect& bounds) {
    View::ChangeBounds(bounds);
    UpdateBar();
    // A lower height can leave the focus outside the view: with top 0 and focus 9, shrinking from
    // 10 rows to 5 makes top 5.
    FocusItem(focused_);
}

void ListViewer::UpdateBar() {
    if (ScrollBar* bar = vScrollBar_.Get()) {
        bar->SetParams(focused_, 0, std::max(range_ - 1, 0), std::max(size_.y - 1, 1), 1);
    }
}

}  // namespace tui
