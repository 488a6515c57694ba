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

// One cell in the arrow's direction; none for another key.
Point ArrowStep(KeyCode code) {
    switch (code) {
        case kbLeft:
            return {-1, 0};
        case kbRight:
            return {1, 0};
        case kbUp:
            return {0, -1};
        case kbDown:
            return {0, 1};
        default:
            return {};
    }
}

}  // namespace

struct View::DragLimits {
    uint8_t mode = 0;
    Rect bounds;
    Point minSize;
    Point maxSize;
};

void View::DragView(Event& event, uint8_t mode, Rect limits, Point minSize, Point maxSize) {
    if (owner_ == nullptr) {
        return;
    }
    SetState(sfDragging, true);
    const DragLimits dragLimits{mode, limits, minSize, maxSize};
    if (event.what == evMouseDown) {
        DragByMouse(event, dragLimits);
    } else {
        DragByKeys(dragLimits);
    }
    SetState(sfDragging, false);
}

// Follows the mouse until the button is released: the press's cell keeps its place on the view
// (moving) or its distance from the bottom-right corner (growing).
void View::DragByMouse(Event& event, const DragLimits& limits) {
    Point start = owner_->MakeLocal(event.mouse.where);
    if (limits.mode & dmDragMove) {
        Point offset = origin_ - start;
        do {
            DragTo(owner_->MakeLocal(event.mouse.where) + offset, size_, limits);
        } while (MouseEvent(event, evMouseMove));
    } else if (limits.mode & dmDragGrow) {
        Point offset = size_ - start;
        do {
            DragTo(origin_, owner_->MakeLocal(event.mouse.where) + offset, limits);
        } while (MouseEvent(event, evMouseMove));
    }
}

// Arrows move (or, with Shift or when the view cannot move, resize) until Enter keeps the new
// bounds or Esc puts the old ones back; the end of the modal run ends the drag as it is.
void View::DragByKeys(const DragLimits& limits) {
    Rect saved = GetBounds();
    for (;;) {
        Event key;
        GetEvent(key);
        View* top = TopView();
        if (top != nullptr && top->endState_ != 0) {
            return;
        }
        if (key.what != evKeyDown) {
            continue;
        }
        if (key.keyDown.code == kbEnter) {
            return;
        }
        if (key.keyDown.code == kbEsc) {
            ChangeBounds(saved);
            return;
        }
        const Point step = ArrowStep(key.keyDown.code);
        bool grow = (key.keyDown.modifiers & kbShiftMod) != 0 || (limits.mode & dmDragMove) == 0;
        if (grow && (limits.mode & dmDragGrow)) {
            DragTo(origin_, size_ + step, limits);
        } else if (!grow && (limits.mode & dmDragMove)) {
            DragTo(origin_ + step, size_, limits);
        }
    }
}

void View::DragTo(Point origin, Point size, const DragLimits& limits) {
    Rect r = Constrain(origin, size, limits.mode, limits.bounds, limits.minSize, limits.maxSize);
    if (r != GetBounds()) {
        ChangeBounds(r);
    }
}

}  // namespace tui
