// Scrollers.
#include "tui/scroller.h"

#include <algorithm>

#include "tui/commands.h"

namespace tui {

namespace {

// Normal text, selected text.
constexpr uint8_t ScrollerPalette[] = {6, 7};

}  // namespace

Scroller::Scroller(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar)
    : View(bounds), hScrollBar_(hScrollBar), vScrollBar_(vScrollBar) {
    options_ |= ofSelectable;
    // Without broadcasts in the mask, cmScrollBarChanged would not reach HandleEvent and the view
    // would not follow its bars.
    eventMask_ |= evBroadcast;
}

void Scroller::ScrollTo(int x, int y) {
    if (ScrollBar* bar = HScrollBar()) {
        bar->SetValue(x);
    }
    if (ScrollBar* bar = VScrollBar()) {
        bar->SetValue(y);
    }
    // Harmless if a bar's broadcast has already updated the view, because ScrollDraw acts only on
    // a changed offset.
    ScrollDraw();
}

void Scroller::SetLimit(int x, int y) {
    limit_ = Point{x, y};
    if (ScrollBar* bar = HScrollBar()) {
        // The largest offset still fills the view: an area 100 wide in a view 20 wide gives 0..80.
        // A page is one cell less than the view, so one column stays in sight.
        bar->SetParams(bar->Value(), 0, std::max(x - size_.x, 0), std::max(size_.x - 1, 1), 1);
    }
    if (ScrollBar* bar = VScrollBar()) {
        bar->SetParams(bar->Value(), 0, std::max(y - size_.y, 0), std::max(size_.y - 1, 1), 1);
    }
    ScrollDraw();
}

Palette Scroller::GetPalette() const {
    return ScrollerPalette;
}

void Scroller::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
        const void* sender = event.message.infoPtr;
        // The null test keeps a broadcast without a sender from matching an absent bar.
        if (sender != nullptr && (sender == HScrollBar() || sender == VScrollBar())) {
            ScrollDraw();
        }
    }
}

void Scroller::ChangeBounds(const Rect& bounds) {
    View::ChangeBounds(bounds);
    // The ranges depend on size_, so they are worked out again once the base class has taken the
    // new bounds.
    SetLimit(limit_.x, limit_.y);
    DrawView();
}

void Scroller::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    if ((flags & (sfActive | sfSelected)) != 0) {
        ShowBar(HScrollBar());
        ShowBar(VScrollBar());
    }
}

void Scroller::ShowBar(ScrollBar* bar) {
    if (bar == nullptr) {
        return;
    }
    if (GetState(sfActive | sfSelected)) {
        bar->Show();
    } else {
        bar->Hide();
    }
}

void Scroller::ScrollDraw() {
    const Point d{HScrollBar() ? HScrollBar()->Value() : 0,
                  VScrollBar() ? VScrollBar()->Value() : 0};
    if (d != delta_) {
        // The cursor stays on the same spot of the area: when the offset goes from 10 to 12, a
        // cursor in row 5 moves to row 3.
        cursor_ = cursor_ + delta_ - d;
        delta_ = d;
        DrawView();
    }
}

}  // namespace tui
