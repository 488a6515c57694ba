// A view onto a larger area: it keeps the offset (delta) of its top-left corner within the
// area and the area's size (limit), and follows its scroll bars.
#pragma once

#include "tui/scroll_bar.h"
#include "tui/view.h"

namespace tui {

class Scroller : public View {
public:
    // Either bar may be null. The bars are not owned (they are the window's children).
    Scroller(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar);

    Point Delta() const { return delta_; }
    Point Limit() const { return limit_; }
    ScrollBar* HScrollBar() const { return hScrollBar_.Get(); }
    ScrollBar* VScrollBar() const { return vScrollBar_.Get(); }

    // Scrolls so that (x, y) of the area is the top-left corner, through the bars.
    void ScrollTo(int x, int y);
    // The size of the area; the bars' ranges follow.
    void SetLimit(int x, int y);

    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;
    void ChangeBounds(const Rect& bounds) override;
    void SetState(uint16_t flags, bool enable) override;

protected:
    // Takes the bars' values as the new delta and redraws when it changed.
    virtual void ScrollDraw();

private:
    void ShowBar(ScrollBar* bar);

    Point delta_;
    Point limit_;
    ViewRef<ScrollBar> hScrollBar_;
    ViewRef<ScrollBar> vScrollBar_;
};

}  // namespace tui
