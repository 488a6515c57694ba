// View geometry, state, colours, drawing into the paint target and event basics.
#include "tui/view.h"

#include <algorithm>
#include <climits>

#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/paint_target.h"
#include "tui/program.h"

namespace tui {

// Positions are kept relative to the owner, so screen coordinates and colours are both worked out
// by walking up the owner_ chain. MoveTo and GrowTo go through Locate, which applies SizeLimits
// and then calls the virtual ChangeBounds. Changes of bounds, state or cursor paint nothing
// themselves: they ask for a repaint, and during the painter's pass the Write functions all end in
// WriteBuf, which clips to the current paint target. Focus and modal handling rest on TopView, the
// innermost modal view, whose endState_ tells running loops to stop.
View::View(const Rect& bounds) : origin_(bounds.a), size_(bounds.Size()) {}

View::~View() {
    // Handles share this pointer cell and may outlive the view, so nulling it here turns every
    // ViewRef to the view into null.
    if (selfRef_) {
        *selfRef_ = nullptr;
    }
}

std::shared_ptr<View*> View::SelfRef() {
    // Made on first request and then shared, so the destructor's single write reaches all handles.
    if (!selfRef_) {
        selfRef_ = std::make_shared<View*>(this);
    }
    return selfRef_;
}

Point View::MakeGlobal(Point local) const {
    // A view at (2,1) in a window at (10,5) under a root at (0,0) maps local (3,0) to (15,6).
    for (const View* v = this; v != nullptr; v = v->owner_) {
        local = local + v->origin_;
    }
    return local;
}

Point View::MakeLocal(Point global) const {
    return global - MakeGlobal(Point{});
}

Rect View::GetScreenBounds() const {
    Point a = MakeGlobal(Point{});
    return Rect(a, a + size_);
}

bool View::MouseInView(Point global) const {
    return GetExtent().Contains(MakeLocal(global));
}

bool View::ContainsPoint(Point inOwner) const {
    return (state_ & sfVisible) != 0 && GetBounds().Contains(inOwner);
}

void View::SizeLimits(Point& min, Point& max) const {
    min = Point{0, 0};
    max = owner_ != nullptr ? owner_->Size() : Point{INT_MAX / 2, INT_MAX / 2};
}

void View::ChangeBounds(const Rect& bounds) {
    origin_ = bounds.a;
    size_ = bounds.Size();
    DrawView();
}

void View::Locate(Rect bounds) {
    Point min;
    Point max;
    SizeLimits(min, max);
    // The top-left corner stays and the far edge gives way. std::clamp needs low <= high, so the
    // upper limit is raised to min when an owner is smaller than the minimum size; the minimum
    // then wins.
    bounds.b.x = bounds.a.x + std::clamp(bounds.Width(), min.x, std::max(min.x, max.x));
    bounds.b.y = bounds.a.y + std::clamp(bounds.Height(), min.y, std::max(min.y, max.y));
    if (bounds != GetBounds()) {
        ChangeBounds(bounds);
    }
}

void View::MoveTo(int x, int y) {
    Locate(Rect(Point{x, y}, Point{x, y} + size_));
}

void View::GrowTo(int width, int height) {
    Locate(Rect(origin_, origin_ + Point{width, height}));
}

Rect View::CalcBounds(Point oldOwnerSize, Point newOwnerSize) const {
    Rect r = GetBounds();
    // Relative growth scales with rounding: edge 35 with the owner going from 80 to 100 gives
    // (3500 + 40) / 80 = 44, where plain growth gives 55. An old size of 0 cannot be scaled, so it
    // falls back to adding the difference.
    auto follow = [this](int& edge, int oldSize, int newSize) {
        if ((growMode_ & gfGrowRel) != 0 && oldSize > 0) {
            edge = (edge * newSize + oldSize / 2) / oldSize;
        } else {
            edge += newSize - oldSize;
        }
    };
    if (growMode_ & gfGrowLoX) {
        follow(r.a.x, oldOwnerSize.x, newOwnerSize.x);
    }
    if (growMode_ & gfGrowLoY) {
        follow(r.a.y, oldOwnerSize.y, newOwnerSize.y);
    }
    if (growMode_ & gfGrowHiX) {
        follow(r.b.x, oldOwnerSize.x, newOwnerSize.x);
    }
    if (growMode_ & gfGrowHiY) {
        follow(r.b.y, oldOwnerSize.y, newOwnerSize.y);
    }
    // The base SizeLimits reads the owner's current Size(), not newOwnerSize, so the owner must
    // already have its new size when this is called.
    Point min;
    Point max;
    SizeLimits(min, max);
    r.b.x = r.a.x + std::clamp(r.Width(), min.x, std::max(min.x, max.x));
    r.b.y = r.a.y + std::clamp(r.Height(), min.y, std::max(min.y, max.y));
    // Centring comes last because it needs the final width, and it replaces whatever position the
    // grow mode gave.
    if (options_ & ofCenterX) {
        r.Move((newOwnerSize.x - r.Width()) / 2 - r.a.x, 0);
    }
    if (options_ & ofCenterY) {
        r.Move(0, (newOwnerSize.y - r.Height()) / 2 - r.a.y);
    }
    return r;
}

View* View::NextView() const {
    return owner_ != nullptr ? owner_->Next(this) : nullptr;
}
View* View::PrevView() const {
    return owner_ != nullptr ? owner_->Prev(this) : nullptr;
}

void View::SetState(uint16_t flags, bool enable) {
    uint16_t old = state_;
    state_ = enable ? uint16_t(state_ | flags) : uint16_t(state_ & ~flags);
    // Setting a flag that is already set causes no repaint and no second focus broadcast.
    if (state_ == old) {
        return;
    }
    DrawView();
    if ((flags & sfVisible) != 0 && owner_ != nullptr && (options_ & ofSelectable) != 0) {
        owner_->ResetCurrent();
    }
    if ((flags & sfFocused) != 0 && owner_ != nullptr) {
        Message(owner_, evBroadcast, enable ? cmReceivedFocus : cmReleasedFocus, this);
    }
}

void View::Draw() {
    DrawBuffer buffer;
    buffer.MoveChar(0, ' ', GetColor(1), size_.x);
    WriteLine(0, 0, size_.x, size_.y, buffer);
}

void View::DrawView() {
    SetRepaintWanted(true);
}

uint8_t View::GetColor(uint8_t index) const {
    for (const View* v = this; v != nullptr; v = v->owner_) {
        Palette palette = v->GetPalette();
        if (palette.empty()) {
            continue;
        }
        // Entries are 1-based: index 2 through a palette {5, 7} becomes 7, which the next owner's
        // palette then maps. A bad index at any level ends the walk at once.
        if (index == 0 || index > palette.size()) {
            return ErrorAttribute;
        }
        index = palette[index - 1];
    }
    return index;
}

void View::WriteBuf(int x, int y, int width, int height, const Cell* cells) {
    const PaintTarget& target = CurrentPaintTarget();
    // With no grid to paint into, the write is dropped.
    if (target.grid == nullptr) {
        return;
    }
    Rect area(x, y, x + width, y + height);
    area.Move(target.origin.x, target.origin.y).Intersect(target.clip);
    for (int gy = area.a.y; gy < area.b.y; ++gy) {
        // Undoes the shift to grid coordinates, so clipped rows skip their source rows too: with
        // origin 5, y 2 and a clip starting at 8, the first row read is 8 - 5 - 2 = 1. The cells
        // must hold height rows of width cells each.
        const Cell* row = cells + size_t(gy - target.origin.y - y) * size_t(width);
        for (int gx = area.a.x; gx < area.b.x; ++gx) {
            target.grid->At(gx, gy) = row[gx - target.origin.x - x];
        }
    }
}

void View::WriteLine(int x, int y, int width, int height, const DrawBuffer& buffer) {
    width = std::min(width, MaxViewWidth);
    for (int row = 0; row < height; ++row) {
        WriteBuf(x, y + row, width, 1, buffer.Data());
    }
}

void View::WriteChar(int x, int y, uint8_t ch, uint8_t colorIndex, int count) {
    DrawBuffer buffer;
    count = std::min(count, MaxViewWidth);
    buffer.MoveChar(0, ch, GetColor(colorIndex), count);
    WriteBuf(x, y, count, 1, buffer.Data());
}

void View::WriteStr(int x, int y, std::string_view text, uint8_t colorIndex) {
    DrawBuffer buffer;
    int count = buffer.MoveStr(0, text, GetColor(colorIndex));
    WriteBuf(x, y, count, 1, buffer.Data());
}

void View::SetCursor(int x, int y) {
    cursor_ = Point{x, y};
    DrawView();
}

void View::HandleEvent(Event& event) {
    if (event.what == evMouseDown && (state_ & (sfSelected | sfDisabled)) == 0 &&
        (options_ & ofSelectable) != 0) {
        // Focus runs first in either case; the press survives only if it succeeded and
        // ofFirstClick is set.
        if (!Focus() || (options_ & ofFirstClick) == 0) {
            ClearEvent(event);
        }
    }
}

void View::ClearEvent(Event& event) {
    event.what = evNothing;
    // Message reads this pointer back to tell its caller who handled the event.
    event.message.infoPtr = this;
}

void View::GetEvent(Event& event) {
    if (Program* program = Program::Current()) {
        program->GetEvent(event);
    } else {
        event = Event{};
    }
}

void View::PutEvent(const Event& event) {
    if (Program* program = Program::Current()) {
        program->PutEvent(event);
    }
}

void View::PutCommand(uint16_t command, void* infoPtr) {
    Event event;
    event.what = evCommand;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    PutEvent(event);
}

bool View::MouseEvent(Event& event, uint16_t mask) {
    for (;;) {
        GetEvent(event);
        View* top = TopView();
        // Checked before the event is looked at, so a modal run that has been ended also ends the
        // mouse tracking.
        if (top != nullptr && top->endState_ != 0) {
            return false;
        }
        if (event.what == evNothing) {
            continue;
        }
        if ((event.what & evMouse) == 0) {
            // Put back so that the normal event loop still gets it.
            PutEvent(event);
            return false;
        }
        if (event.what == evMouseUp) {
            return false;
        }
        if (event.what & mask) {
            return true;
        }
    }
}

bool View::Valid(uint16_t) {
    return true;
}

uint16_t View::Execute() {
    return cmCancel;
}

void View::EndModal(uint16_t command) {
    if (View* top = TopView()) {
        top->endState_ = command;
        // Cleared so that a later EndModal takes back an earlier EndModalUnasked and Valid is
        // asked again.
        top->endUnasked_ = false;
    }
}

void View::EndModalUnasked(uint16_t command) {
    if (View* top = TopView()) {
        top->endState_ = command;
        top->endUnasked_ = true;
    }
}

void View::Select() {
    if ((options_ & ofSelectable) == 0 || owner_ == nullptr) {
        return;
    }
    if (options_ & ofTopSelect) {
        MakeFirst();
    }
    owner_->SetCurrent(this);
}

bool View::Focus() {
    View* top = TopView();
    if (top != nullptr) {
        // Climbs from this view to find the modal view; running out of owners means the view lies
        // outside it and may not take the focus.
        const View* v = this;
        while (v != nullptr && v != top) {
            v = v->owner_;
        }
        if (v == nullptr) {
            return false;
        }
    }
    if (this == top || owner_ == nullptr) {
        return true;
    }
    // Owners are focused from the outside in, and one refusal stops everything below it.
    if (!owner_->Focus()) {
        return false;
    }
    if ((state_ & sfSelected) == 0) {
        Select();
    }
    // Reads the flag back instead of assuming success, since Select returns no result.
    return (state_ & sfSelected) != 0;
}

void View::Show() {
    if ((state_ & sfVisible) == 0) {
        SetState(sfVisible, true);
    }
}

void View::Hide() {
    if (state_ & sfVisible) {
        SetState(sfVisible, false);
    }
}

void View::MakeFirst() {
    PutInFrontOf(owner_ != nullptr ? owner_->Last() : nullptr);
}

void View::PutInFrontOf(View* target) {
    if (owner_ != nullptr && target != this) {
        owner_->Reorder(this, target);
    }
}

View* Message(View* receiver, uint16_t what, uint16_t command, void* infoPtr) {
    if (receiver == nullptr) {
        return nullptr;
    }
    Event event;
    event.what = what;
    event.message.command = command;
    event.message.infoPtr = infoPtr;
    receiver->HandleEvent(event);
    // infoPtr carries the sender's argument until ClearEvent replaces it with the handler, so it
    // is a View only once the event is evNothing.
    return event.what == evNothing ? static_cast<View*>(event.message.infoPtr) : nullptr;
}

}  // namespace tui
