// Desktop background, window cycling, tiling and layout after a size change.
#include "tui/desktop.h"

#include <algorithm>

#include "tui/draw_buffer.h"
#include "tui/tile.h"

namespace tui {

// Draws the patterned backdrop and manages the windows above it. The constructor inserts the
// background first, and the code treats the child after it as the back-most window and Last() as
// the front-most, so walks by Prev go front to back. Tile and Cascade collect the tileable windows
// in that order, compute one rectangle for each and hand both lists to Arrange. HandleEvent turns
// commands into these calls or into a change of order, and ChangeBounds repairs window positions
// after the children have been resized.
Background::Background(const Rect& bounds, uint8_t pattern) : View(bounds), pattern_(pattern) {
    growMode_ = gfGrowHiX | gfGrowHiY;
}

void Background::Draw() {
    DrawBuffer buffer;
    buffer.MoveChar(0, pattern_, GetColor(1), size_.x);
    WriteLine(0, 0, size_.x, size_.y, buffer);
}

Desktop::Desktop(const Rect& bounds) : Group(bounds) {
    growMode_ = gfGrowHiX | gfGrowHiY;
    options_ |= ofSelectable;
    background_ = Insert(std::make_unique<Background>(GetExtent(), DefaultPattern));
}

std::vector<View*> Desktop::Tileable() const {
    std::vector<View*> windows;
    for (View* v = Last(); v != nullptr; v = Prev(v)) {
        if ((v->Options() & ofTileable) != 0 && (v->State() & sfVisible) != 0) {
            windows.push_back(v);
        }
    }
    return windows;
}

bool Desktop::Arrange(const std::vector<View*>& windows, const std::vector<Rect>& rects) {
    // The sizes are checked in a pass of their own before anything moves, so one window that does
    // not fit leaves the whole layout as it was. Both lists are matched by index, so there must be
    // a rectangle for each window.
    for (size_t i = 0; i < windows.size(); ++i) {
        Point min;
        Point max;
        windows[i]->SizeLimits(min, max);
        if (rects[i].Width() < min.x || rects[i].Height() < min.y) {
            TileError();
            return false;
        }
    }
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Locate(rects[i]);
    }
    return true;
}

void Desktop::Tile(const Rect& area) {
    std::vector<View*> windows = Tileable();
    Arrange(windows, TileRects(area, int(windows.size())));
}

void Desktop::Cascade(const Rect& area) {
    // The back-most window is the outermost, so the front one shows its whole title.
    std::vector<View*> windows = Tileable();
    std::reverse(windows.begin(), windows.end());
    Arrange(windows, CascadeRects(area, int(windows.size())));
}

View* Desktop::FrontWindow() const {
    for (View* v = Last(); v != nullptr; v = Prev(v)) {
        if (v != background_ && (v->Options() & ofSelectable) != 0 &&
            (v->State() & sfVisible) != 0 && (v->State() & sfDisabled) == 0) {
            return v;
        }
    }
    return nullptr;
}

void Desktop::HandleEvent(Event& event) {
    // The children get the event first. A command that one of them cleared is no longer evCommand,
    // so the desktop does not act on it again.
    Group::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
        case cmNext:
            if (View* current = Current(); current != nullptr && current != background_) {
                // Directly in front of the background is the back-most place a window can have.
                // With a single window, FrontWindow finds that same window and selects it again.
                current->PutInFrontOf(background_);
                if (View* front = FrontWindow()) {
                    front->Select();
                }
            }
            break;
        case cmPrev:
            for (View* v = Next(background_); v != nullptr; v = Next(v)) {
                if ((v->Options() & ofSelectable) != 0 && (v->State() & sfVisible) != 0) {
                    v->Select();
                    break;
                }
            }
            break;
        case cmTile:
            Tile(GetExtent());
            break;
        case cmCascade:
            Cascade(GetExtent());
            break;
        default:
            // Returning here skips ClearEvent, so commands the desktop does not know stay
            // available to the caller.
            return;
    }
    ClearEvent(event);
}

void Desktop::ChangeBounds(const Rect& bounds) {
    Point oldSize = size_;
    std::vector<View*> zoomed;
    for (View* v = First(); v != nullptr; v = Next(v)) {
        // Must run before Group::ChangeBounds: a zoomed window is recognised by covering exactly
        // the old desktop, and the group may resize the children.
        if (v != background_ && v->GetBounds() == Rect(Point{}, oldSize)) {
            zoomed.push_back(v);
        }
    }
    Group::ChangeBounds(bounds);
    for (View* v : zoomed) {
        v->ChangeBounds(GetExtent());
    }
    for (View* v = Next(background_); v != nullptr; v = Next(v)) {
        Rect r = v->GetBounds();
        int dx = 0;
        int dy = 0;
        // A window is pulled back when its top row lies below the desktop or fewer than four
        // columns remain at the right. On a desktop 15 rows high, a window 10 high at row 20 moves
        // by max(0, 15 - 10) - 20 = -15, to row 5. One larger than the desktop goes to row or
        // column 0.
        if (r.a.y > size_.y - 1) {
            dy = std::max(0, size_.y - r.Height()) - r.a.y;
        }
        if (r.a.x > size_.x - 4) {
            dx = std::max(0, size_.x - r.Width()) - r.a.x;
        }
        if (dx != 0 || dy != 0) {
            v->ChangeBounds(r.Move(dx, dy));
        }
    }
}

}  // namespace tui
