// Window: frame, title, commands of the selected window, zoom, close and dragging.
#include "tui/window.h"

#include "tui/frame.h"
#include "tui/palette.h"

namespace tui {

// Builds a framed, selectable group that can be moved, resized, zoomed and closed as its flags
// allow. Selecting it marks it active and makes UpdateCommands switch the shared window commands
// on or off. HandleEvent lets Group act first, then turns cmResize, cmClose and cmZoom into
// DragWindow, Close and Zoom, testing flags_ again on the way.
Window::Window(const Rect& bounds, std::string_view title, int number)
    : Group(bounds), title_(title), number_(number), zoomRect_(bounds) {
    state_ |= sfShadow;
    options_ |= ofSelectable | ofTopSelect | ofTileable;
    growMode_ = gfGrowAll | gfGrowRel;
    frame_ = Insert(std::make_unique<Frame>(GetExtent()));
}

void Window::SetTitle(std::string_view title) {
    title_ = title;
    DrawView();
}

std::string Window::GetTitle(int) const {
    return title_;
}

void Window::SetFlags(uint8_t flags) {
    flags_ = flags;
    // Only the selected window governs the shared commands; another one applies its flags when it
    // is selected.
    if (state_ & sfSelected) {
        UpdateCommands(true);
    }
    DrawView();
}

void Window::SetPaletteKind(WindowPalette palette) {
    palette_ = palette;
    DrawView();
}

Palette Window::GetPalette() const {
    switch (palette_) {
        case WindowPalette::Cyan:
            return CyanWindowPalette();
        case WindowPalette::Gray:
            return GrayWindowPalette();
        case WindowPalette::Blue:
            break;
    }
    return BlueWindowPalette();
}

void Window::Close() {
    if (Valid(cmClose)) {
        // Dispose only queues the window, so the handler that called Close can still return
        // through it.
        Dispose(this);
    }
}

bool Window::IsZoomed() const {
    Point min;
    Point max;
    SizeLimits(min, max);
    return size_ == max;
}

void Window::Zoom() {
    Point min;
    Point max;
    SizeLimits(min, max);
    if (size_ != max) {
        // Saved only on the way up: a 40x10 window at (5,3) fills the owner, and the next call
        // brings it back there.
        zoomRect_ = GetBounds();
        Locate(Rect(Point{}, max));
    } else {
        Locate(zoomRect_);
    }
}

void Window::SizeLimits(Point& min, Point& max) const {
    View::SizeLimits(min, max);
    // Set after the base call, which writes a minimum of (0,0).
    min = MinimumSize;
}

void Window::DragWindow(Event& event, uint8_t mode) {
    if (Owner() == nullptr) {
        return;
    }
    Point min;
    Point max;
    SizeLimits(min, max);
    DragView(event, uint8_t(dragMode_ | mode), Owner()->GetExtent(), min, max);
}

void Window::UpdateCommands(bool selected) {
    // Deselecting disables all five whatever the flags. The set is shared, so the old window must
    // be deselected before the new one is selected.
    auto set = [selected](uint16_t command, bool allowed) {
        if (selected && allowed) {
            EnableCommand(command);
        } else {
            DisableCommand(command);
        }
    };
    set(cmNext, true);
    set(cmPrev, true);
    set(cmResize, (flags_ & (wfMove | wfGrow)) != 0);
    set(cmClose, (flags_ & wfClose) != 0);
    set(cmZoom, (flags_ & wfZoom) != 0);
}

void Window::SetState(uint16_t flags, bool enable) {
    Group::SetState(flags, enable);
    if (flags & sfSelected) {
        // Re-enters this method without sfSelected, so the recursion ends after one step.
        SetState(sfActive, enable);
        UpdateCommands(enable);
    }
}

void Window::HandleEvent(Event& event) {
    Group::HandleEvent(event);
    if (event.what == evCommand) {
        bool forMe = event.message.infoPtr == nullptr || event.message.infoPtr == this;
        switch (event.message.command) {
            case cmResize:
                if ((flags_ & (wfMove | wfGrow)) != 0) {
                    ClearEvent(event);
                    uint8_t mode = uint8_t(((flags_ & wfMove) ? dmDragMove : 0) |
                                           ((flags_ & wfGrow) ? dmDragGrow : 0));
                    DragWindow(event, mode);
                }
                break;
            case cmClose:
                if ((flags_ & wfClose) != 0 && forMe) {
                    ClearEvent(event);
                    if (state_ & sfModal) {
                        PutCommand(cmCancel);
                    } else {
                        Close();
                    }
                }
                break;
            case cmZoom:
                if ((flags_ & wfZoom) != 0 && forMe) {
                    ClearEvent(event);
                    Zoom();
                }
                break;
            default:
                break;
        }
    } else if (event.what == evKeyDown) {
        if (event.keyDown.code == kbTab || event.keyDown.code == kbShiftTab) {
            FocusNext(event.keyDown.code == kbTab);
            ClearEvent(event);
        }
    }
}

}  // namespace tui
