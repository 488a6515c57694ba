// Scroll bars: arrows at both ends, the page area and the thumb showing the value. Clicks,
// held buttons (auto-repeat) and dragging the thumb change the value; optionally the cursor and
// page keys do too. Every change of the value is broadcast to the owner as cmScrollBarChanged.
#pragma once

#include <cstdint>

#include "tui/view.h"

namespace tui {

// Parts of a scroll bar, as ScrollStep takes them.
enum : int {
    sbLeftArrow = 0,
    sbRightArrow = 1,
    sbPageLeft = 2,
    sbPageRight = 3,
    sbUpArrow = 4,
    sbDownArrow = 5,
    sbPageUp = 6,
    sbPageDown = 7,
    sbIndicator = 8,
};

// StandardScrollBar options.
enum : uint16_t {
    sbHorizontal = 0x0000,
    sbVertical = 0x0001,
    sbHandleKeyboard = 0x0002,  // the bar answers the cursor and page keys (post-process)
};

class ScrollBar : public View {
public:
    // A bar one column wide is vertical, any other horizontal.
    explicit ScrollBar(const Rect& bounds);

    int Value() const { return value_; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int PageStep() const { return pageStep_; }
    int ArrowStep() const { return arrowStep_; }
    bool Vertical() const { return vertical_; }

    // Sets everything at once; the value is kept within min..max (max below min becomes min).
    void SetParams(int value, int min, int max, int pageStep, int arrowStep);
    void SetValue(int value);
    void SetRange(int min, int max);
    void SetStep(int pageStep, int arrowStep);

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;

protected:
    // The change of value for a part (negative towards min).
    virtual int ScrollStep(int part) const;
    // Called after the value changed: broadcasts cmScrollBarChanged to the owner.
    virtual void ScrollDraw();

private:
    int Length() const;  // cells along the bar, at least 3
    int ThumbPosition() const;
    int PartAt(Point local) const;
    void HandleMouse(Event& event);
    bool HandleKey(const KeyEvent& key);
    void DragThumb(Event& event);

    bool vertical_;
    int value_ = 0;
    int min_ = 0;
    int max_ = 0;
    int pageStep_ = 1;
    int arrowStep_ = 1;
};

class Group;

// Inserts a scroll bar along the right side (sbVertical) or the bottom (sbHorizontal) of a
// framed window, on the frame, following the window's size; with sbHandleKeyboard it answers
// the keys too. Returns the bar, owned by the window.
ScrollBar* StandardScrollBar(Group& window, uint16_t options);

}  // namespace tui
