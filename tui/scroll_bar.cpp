// Scroll bars.
#include "tui/scroll_bar.h"

#include <algorithm>
#include <memory>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/keys.h"

namespace tui {

namespace {

// Page area, arrows, thumb.
constexpr uint8_t ScrollBarPalette[] = {4, 5, 5};

// Arrow before, arrow after, page area, thumb, page area of a bar without range.
struct BarChars {
    uint8_t before, after, page, thumb, empty;
};
constexpr BarChars VerticalChars = {0x1E, 0x1F, 0xB1, 0xFE, 0xB2};
constexpr BarChars HorizontalChars = {0x11, 0x10, 0xB1, 0xFE, 0xB2};

}  // namespace

// Only a width of exactly one column makes the bar vertical, and the choice stays fixed. The grow
// flags tie the bar to the right edge of its owner (vertical) or the bottom edge (horizontal) and
// let it lengthen with the owner.
ScrollBar::ScrollBar(const Rect& bounds) : View(bounds), vertical_(bounds.Width() == 1) {
    growMode_ = vertical_ ? uint8_t(gfGrowLoX | gfGrowHiX | gfGrowHiY)
                          : uint8_t(gfGrowLoY | gfGrowHiX | gfGrowHiY);
}

// The other setters all end here, so the clamping and the broadcast rule hold for them too. A new
// range or step that leaves the value alone sends no broadcast.
void ScrollBar::SetParams(int value, int min, int max, int pageStep, int arrowStep) {
    // max has to be raised before the clamp, since std::clamp needs its lower bound not above its
    // upper one. With min 5 and max 2, both max and the value become 5.
    max = std::max(max, min);
    value = std::clamp(value, min, max);
    const bool changed = value != value_;
    if (changed || min != min_ || max != max_) {
        DrawView();
    }
    value_ = value, min_ = min, max_ = max, pageStep_ = pageStep, arrowStep_ = arrowStep;
    // The broadcast goes out after the fields are stored, so an owner that reads Value() while
    // handling it gets the new value.
    if (changed) {
        ScrollDraw();
    }
}

void ScrollBar::SetValue(int value) {
    SetParams(value, min_, max_, pageStep_, arrowStep_);
}

// Narrowing the range can move the value and so broadcast: value 50 with a new range 0..30 becomes
// 30.
void ScrollBar::SetRange(int min, int max) {
    SetParams(value_, min, max, pageStep_, arrowStep_);
}

void ScrollBar::SetStep(int pageStep, int arrowStep) {
    SetParams(value_, min_, max_, pageStep, arrowStep);
}

int ScrollBar::Length() const {
    return std::max(vertical_ ? size_.y : size_.x, 3);
}

// Cell of the thumb along the bar, from 1 to Length() - 2, so it never covers an arrow. An empty
// range answers 1 and avoids the division by zero.
int ScrollBar::ThumbPosition() const {
    const int range = max_ - min_;
    if (range == 0) {
        return 1;
    }
    // Adding half the range rounds to the nearest cell, and the 64-bit product cannot overflow on
    // large ranges. Length 10, range 0..100 and value 50 give (50 * 7 + 50) / 100 + 1 = 5.
    return int((int64_t(value_ - min_) * (Length() - 3) + range / 2) / range) + 1;
}

void ScrollBar::Draw() {
    const BarChars& chars = vertical_ ? VerticalChars : HorizontalChars;
    const int length = Length();
    DrawBuffer buffer;
    buffer.MoveChar(0, chars.before, GetColor(2), 1);
    if (max_ == min_) {
        buffer.MoveChar(1, chars.empty, GetColor(1), length - 2);
    } else {
        buffer.MoveChar(1, chars.page, GetColor(1), length - 2);
        buffer.MoveChar(ThumbPosition(), chars.thumb, GetColor(3), 1);
    }
    buffer.MoveChar(length - 1, chars.after, GetColor(2), 1);
    // The buffer holds the bar as a row in either direction; a vertical bar puts cell y of it into
    // row y.
    if (vertical_) {
        for (int y = 0; y < size_.y; ++y) {
            WriteBuf(0, y, 1, 1, &buffer[y]);
        }
    } else {
        WriteLine(0, 0, size_.x, 1, buffer);
    }
}

Palette ScrollBar::GetPalette() const {
    return ScrollBarPalette;
}

// Bit 1 of the part picks page or arrow step and bit 0 the direction. The vertical offset of 4
// touches neither, so sbPageLeft (2) and sbPageUp (6) both give -pageStep_.
int ScrollBar::ScrollStep(int part) const {
    const int step = (part & 2) != 0 ? pageStep_ : arrowStep_;
    return (part & 1) != 0 ? step : -step;
}

void ScrollBar::ScrollDraw() {
    if (Owner() != nullptr) {
        Message(Owner(), evBroadcast, cmScrollBarChanged, this);
    }
}

int ScrollBar::PartAt(Point local) const {
    if (!GetExtent().Contains(local)) {
        return -1;
    }
    const int at = vertical_ ? local.y : local.x;
    const int thumb = ThumbPosition();
    int part = 0;
    // Without a range no thumb is drawn, so its cell counts as page area. The indicator returns
    // before the vertical offset is added and has one code for both directions.
    if (at == thumb && max_ != min_) {
        return sbIndicator;
    }
    if (at < 1) {
        part = sbLeftArrow;
    } else if (at < thumb) {
        part = sbPageLeft;
    } else if (at < Length() - 1) {
        part = sbPageRight;
    } else {
        part = sbRightArrow;
    }
    return vertical_ ? part + 4 : part;
}

void ScrollBar::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        HandleMouse(event);
    } else if (event.what == evMouseWheel && vertical_) {
        // One wheel notch moves three arrow steps. A horizontal bar leaves the wheel event
        // uncleared for other views.
        SetValue(value_ + (event.mouse.wheel == mwUp ? -3 : 3) * arrowStep_);
        ClearEvent(event);
    } else if (event.what == evKeyDown && GetState(sfVisible) && HandleKey(event.keyDown)) {
        ClearEvent(event);
    }
}

// The owner hears of the click before the value moves. PartAt gives -1 for a point outside the
// bar, and then nothing is scrolled.
void ScrollBar::HandleMouse(Event& event) {
    if (Owner() != nullptr) {
        Message(Owner(), evBroadcast, cmScrollBarClicked, this);
    }
    const int part = PartAt(MakeLocal(event.mouse.where));
    if (part == sbIndicator) {
        DragThumb(event);
    } else if (part >= 0) {
        // The first step at once, then one for every auto-repeat while the pointer stays on
        // the part (the thumb may have moved past it).
        do {
            if (PartAt(MakeLocal(event.mouse.where)) == part) {
                SetValue(value_ + ScrollStep(part));
            }
        } while (MouseEvent(event, evMouseAuto | evMouseMove));
    }
    ClearEvent(event);
}

// The inverse of ThumbPosition: the pointer's cell, held within the thumb's track, becomes a
// value. With length 10 and range 0..100, cell 5 gives at = 4 and (4 * 100 + 3) / 7 = 57, which
// ThumbPosition maps back to cell 5.
void ScrollBar::DragThumb(Event& event) {
    const int span = Length() - 3;
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        const Point local = MakeLocal(event.mouse.where);
        const int at = std::clamp((vertical_ ? local.y : local.x) - 1, 0, span);
        // A bar of length 3 has a single thumb cell, so there is nothing to drag and span would
        // divide by zero.
        if (span > 0) {
            SetValue(min_ + int((int64_t(at) * (max_ - min_) + span / 2) / span));
        }
    }
}

// The target may run past the range, as SetValue clamps it. A key of the bar's own direction
// returns true even when the value is already at its end, so it is still consumed.
bool ScrollBar::HandleKey(const KeyEvent& key) {
    int target = value_;
    if (vertical_) {
        switch (key.code) {
            case kbUp:
                target -= arrowStep_;
                break;
            case kbDown:
                target += arrowStep_;
                break;
            case kbPgUp:
                target -= pageStep_;
                break;
            case kbPgDn:
                target += pageStep_;
                break;
            case kbCtrlPgUp:
                target = min_;
                break;
            case kbCtrlPgDn:
                target = max_;
                break;
            default:
                return false;
        }
    } else {
        switch (key.code) {
            case kbLeft:
                target -= arrowStep_;
                break;
            case kbRight:
                target += arrowStep_;
                break;
            case kbCtrlLeft:
                target -= pageStep_;
                break;
            case kbCtrlRight:
                target += pageStep_;
                break;
            case kbHome:
                target = min_;
                break;
            case kbEnd:
                target = max_;
                break;
            default:
                return false;
        }
    }
    SetValue(target);
    return true;
}

ScrollBar* StandardScrollBar(Group& window, uint16_t options) {
    const Point size = window.Size();
    // Both bars leave the frame's corners free: in an 80 by 25 window the vertical one takes
    // column 79, rows 1 to 23, and the horizontal one row 24, columns 2 to 77.
    const Rect bounds = (options & sbVertical) != 0 ? Rect(size.x - 1, 1, size.x, size.y - 1)
                                                    : Rect(2, size.y - 1, size.x - 2, size.y);
    auto* bar = window.Insert(std::make_unique<ScrollBar>(bounds));
    if ((options & sbHandleKeyboard) != 0) {
        bar->ChangeOptions(ofPostProcess, true);
    }
    return bar;
}

}  // namespace tui
