// Moving and resizing a view by mouse or keyboard.
#include <algorithm>

#include "tui/group.h"
#include "tui/view.h"

namespace tui {

namespace {

// The new bounds for an origin and size, kept within the size limits and, for the edges the
// mode limits, inside the limits rectangle; other edges keep at least one cell inside.
Rect Constrain(Point origin, Point size, uint8_t mode, Rect limits, Point min, Point max) {
    // The size is settled first because the origin rules below depend on it.
    size.x = std::clamp(size.x, min.x, std::max(min.x, max.x));
    size.y = std::clamp(size.y, min.y, std::max(min.y, max.y));
    // Keeps one cell inside: width 20 within limits 0..80 allows an origin from -19 to 79.
    origin.x = std::min(std::max(origin.x, limits.a.x - size.x + 1), limits.b.x - 1);
    origin.y = std::min(std::max(origin.y, limits.a.y - size.y + 1), limits.b.y - 1);
    if (mode & dmLimitLoX) {
        origin.x = std::max(origin.x, limits.a.x);
    }
    if (mode & dmLimitLoY) {
        origin.y = std::max(origin.y, limits.a.y);
    }
    // Applied after the low edge, so the high edge wins when the view is too large: width 90 in
    // 0..80 ends at origin -10.
    if (mode & dmLimitHiX) {
        origin.x = std::min(origin.x, limits.b.x - size.x);
    }
    if (mode & dmLimitHiY) {
        origin.y = std::min(origin.y, limits.b.y - size.y);
    }
    return Rect(origin, origin + size);
}

}  // namespace

void View::DragView(Event& event, uint8_t mode, Rect limits, Point minSize, Point maxSize) {
    if (owner_ == nullptr) {
        return;
    }
    // The loops below are left by break, not return, so that the flag is cleared again at the end.
    SetState(sfDragging, true);
    auto apply = [&](Point origin, Point size) {
        Rect r = Constrain(origin, size, mode, limits, minSize, maxSize);
        // ChangeBounds is used rather than Locate, so the caller's minSize and maxSize count here,
        // not SizeLimits.
        if (r != GetBounds()) {
            ChangeBounds(r);
        }
    };
    if (event.what == evMouseDown) {
        Point start = owner_->MakeLocal(event.mouse.where);
        if (mode & dmDragMove) {
            // Keeps the grabbed cell under the pointer: origin (10,5) pressed at (14,5) gives
            // offset (-4,0), and a pointer at (20,8) then gives origin (16,8).
            Point offset = origin_ - start;
            do {
                apply(owner_->MakeLocal(event.mouse.where) + offset, size_);
            } while (MouseEvent(event, evMouseMove));
        } else if (mode & dmDragGrow) {
            Point offset = size_ - start;
            do {
                apply(origin_, owner_->MakeLocal(event.mouse.where) + offset);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        Rect saved = GetBounds();
        for (;;) {
            Event key;
            GetEvent(key);
            View* top = TopView();
            // The modal run was ended meanwhile; the drag stops and keeps the bounds reached so
            // far.
            if (top != nullptr && top->endState_ != 0) {
                break;
            }
            // Other events are dropped, not put back, while the keyboard drag lasts.
            if (key.what != evKeyDown) {
                continue;
            }
            Point step;
            switch (key.keyDown.code) {
                case kbLeft:
                    step = {-1, 0};
                    break;
                case kbRight:
                    step = {1, 0};
                    break;
                case kbUp:
                    step = {0, -1};
                    break;
                case kbDown:
                    step = {0, 1};
                    break;
                default:
                    break;
            }
            if (key.keyDown.code == kbEnter) {
                break;
            }
            if (key.keyDown.code == kbEsc) {
                ChangeBounds(saved);
                break;
            }
            // Shift asks for resizing, and without dmDragMove plain arrows resize too. Shift with
            // an arrow does nothing when only moving is allowed.
            bool grow = (key.keyDown.modifiers & kbShiftMod) != 0 || (mode & dmDragMove) == 0;
            if (grow && (mode & dmDragGrow)) {
                apply(origin_, size_ + step);
            } else if (!grow && (mode & dmDragMove)) {
                apply(origin_ + step, size_);
            }
        }
    }
    SetState(sfDragging, false);
}

}  // namespace tui
