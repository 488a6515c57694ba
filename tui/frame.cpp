// Frame drawing and the mouse on the border.
#include "tui/frame.h"

#include "tui/draw_buffer.h"
#include "tui/frame_lines.h"
#include "tui/window.h"

namespace tui {

namespace {

// Colour indices in the window's palette.
constexpr uint8_t PassiveColor = 1;
constexpr uint8_t ActiveColor = 2;
constexpr uint8_t IconColor = 3;

constexpr uint8_t CloseGlyph = 0xFE;   // ■
constexpr uint8_t ZoomGlyph = 0x18;    // ↑
constexpr uint8_t UnzoomGlyph = 0x12;  // ↕

}  // namespace

Frame::Frame(const Rect& bounds) : View(bounds) {
    growMode_ = gfGrowHiX | gfGrowHiY;
    // A group passes a child only the event classes in its mask, so broadcasts have to be added
    // here.
    eventMask_ |= evBroadcast;
}

Window* Frame::OwnerWindow() const {
    // Gives null when there is no owner or the owner is not a Window. Draw then paints a bare
    // border, and HandleEvent ignores the mouse.
    return dynamic_cast<Window*>(Owner());
}

void Frame::Draw() {
    Window* window = OwnerWindow();
    // During a drag even an active window is drawn as passive: single lines, the passive colour
    // and no icons.
    bool active = (state_ & sfActive) != 0 && (state_ & sfDragging) == 0;
    uint8_t attr = GetColor(active ? ActiveColor : PassiveColor);
    LineGrid lines(size_.x, size_.y);
    lines.Box(0, 0, size_.x - 1, size_.y - 1, active ? LineDouble : LineSingle);
    if (Group* owner = Owner()) {
        for (View* v = owner->First(); v != nullptr; v = owner->Next(v)) {
            if (v != this && (v->Options() & ofFramed) != 0 && (v->State() & sfVisible) != 0) {
                Rect r = v->GetBounds();
                // Box includes both corners while r excludes r.b, so the line runs just outside
                // the child. A child at (1,1)-(10,5) gives a box from (0,0) to (10,5), whose left
                // and top sides fall on the window border and are joined to it.
                lines.Box(r.a.x - 1, r.a.y - 1, r.b.x, r.b.y, LineSingle);
            }
        }
    }
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer buffer;
        for (int x = 0; x < size_.x && x < MaxViewWidth; ++x) {
            uint8_t ch = lines.CharAt(x, y);
            buffer[x] = Cell{ch != 0 ? ch : uint8_t(' '), attr};
        }
        if (window != nullptr && y == 0) {
            // The order matters: the title is written over the number, and the icons over both.
            DrawNumber(buffer, *window, attr);
            DrawTitle(buffer, *window, attr);
            if (active) {
                DrawIcons(buffer, *window, attr);
            }
        }
        if (window != nullptr && y == size_.y - 1 && active && (window->Flags() & wfGrow)) {
            uint8_t icon = GetColor(IconColor);
            buffer[size_.x - 2] = Cell{0xC4, icon};
            buffer[size_.x - 1] = Cell{0xD9, icon};
        }
        WriteBuf(0, y, size_.x, 1, &buffer[0]);
    }
}

void Frame::DrawTitle(DrawBuffer& buffer, const Window& window, uint8_t attr) const {
    // Room is kept for both icons and a blank on either side of the title.
    int room = size_.x - 12;
    // A frame 12 columns wide or narrower shows no title.
    if (room <= 0) {
        return;
    }
    std::string title = window.GetTitle(room);
    if (title.empty()) {
        return;
    }
    if (int(title.size()) > room) {
        title.resize(size_t(room));
    }
    // At width 20 the room is 8. A title of 8 bytes starts at column 6 with blanks at 5 and 14,
    // between the close icon at 2 to 4 and the zoom icon at 15 to 17.
    int x = (size_.x - int(title.size())) / 2;
    buffer.MoveStr(x - 1, " ", attr);
    buffer.MoveStr(x, title, attr);
    buffer.MoveStr(x + int(title.size()), " ", attr);
}

void Frame::DrawNumber(DrawBuffer& buffer, const Window& window, uint8_t attr) const {
    // Only one digit fits; left of the zoom icon when there is one.
    const int number = window.Number();
    if (number < 1 || number > 9) {
        return;
    }
    // At width 20 the digit lands in column 13 with a zoom icon and in column 17 without one. The
    // next test drops it in narrow frames, where it would come up against the close icon.
    const int x = size_.x - ((window.Flags() & wfZoom) != 0 ? 7 : 3);
    if (x > CloseIconX + 3) {
        buffer[x] = Cell{uint8_t('0' + number), attr};
    }
}

void Frame::DrawIcons(DrawBuffer& buffer, const Window& window, uint8_t frameAttr) const {
    uint8_t icon = GetColor(IconColor);
    if (window.Flags() & wfClose) {
        buffer.MoveStr(CloseIconX, "[ ]", frameAttr);
        buffer[CloseIconX + 1] = Cell{CloseGlyph, icon};
    }
    // At width 10 the zoom icon starts at column 5, just after the close icon's last column 4. One
    // column less and they would overlap.
    if ((window.Flags() & wfZoom) != 0 && size_.x >= 10) {
        buffer.MoveStr(ZoomIconX(), "[ ]", frameAttr);
        buffer[ZoomIconX() + 1] = Cell{window.IsZoomed() ? UnzoomGlyph : ZoomGlyph, icon};
    }
}

// Follows the mouse until MouseEvent returns false, updating whether it is over the icon. Sliding
// off and back on still counts, since the last tracked position and the release position decide.
// An end other than a button release gives false.
bool Frame::TrackIcon(Event& event, int x0) {
    bool over = true;
    do {
        Point p = MakeLocal(event.mouse.where);
        over = p.y == 0 && p.x >= x0 && p.x <= x0 + 2;
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    if (event.what != evMouseUp) {
        return false;
    }
    Point p = MakeLocal(event.mouse.where);
    return over && p.y == 0 && p.x >= x0 && p.x <= x0 + 2;
}

void Frame::HandleEvent(Event& event) {
    View::HandleEvent(event);
    Window* window = OwnerWindow();
    if (event.what != evMouseDown || window == nullptr) {
        return;
    }
    Point p = MakeLocal(event.mouse.where);
    bool active = (state_ & sfActive) != 0;
    uint8_t flags = window->Flags();
    if (p.y == 0) {
        // On an inactive window a press here is not a close. It falls through to the zoom and move
        // tests below.
        if (active && (flags & wfClose) && p.x >= CloseIconX && p.x <= CloseIconX + 2) {
            if (TrackIcon(event, CloseIconX)) {
                PutCommand(cmClose, window);
            }
            ClearEvent(event);
            return;
        }
        bool onZoom = p.x >= ZoomIconX() && p.x <= ZoomIconX() + 2;
        // A double click on the top row zooms even an inactive window, and the test order below
        // then skips tracking. A single click needs an active window and the icon.
        if ((flags & wfZoom) && ((active && onZoom) || event.mouse.doubleClick)) {
            if (event.mouse.doubleClick || TrackIcon(event, ZoomIconX())) {
                PutCommand(cmZoom, window);
            }
            ClearEvent(event);
            return;
        }
        if (flags & wfMove) {
            window->DragWindow(event, dmDragMove);
            ClearEvent(event);
        }
        return;
    }
    // These are the two columns where Draw puts the corner. The press also works while the window
    // is inactive and the corner is not drawn.
    if ((flags & wfGrow) && p.y == size_.y - 1 && p.x >= size_.x - 2) {
        window->DragWindow(event, dmDragGrow);
        ClearEvent(event);
    }
}

}  // namespace tui
