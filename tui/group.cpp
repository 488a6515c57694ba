// Group: children in z-order, the current child, routing, modal runs and painting.
#include "tui/group.h"

#include <algorithm>

#include "tui/paint_target.h"
#include "tui/program.h"

namespace tui {

namespace {

// Keeps child views in one vector whose order serves as z-order and Tab order: the back of the
// vector is the front of the screen. Insertion, removal and focus changes go through SetCurrent,
// which keeps the selected and focused flags in step with current_. Events reach children through
// HandleChild, by phase, by position or to all in turn. ExecView wraps a nested Execute loop and
// afterwards restores the focus, options and command set. Painting runs from the first child to
// the last, so that later ones cover earlier ones.
constexpr size_t NotFound = size_t(-1);
constexpr uint8_t ShadowAttribute = 0x08;

bool CanTakeFocus(const View& view) {
    return (view.Options() & ofSelectable) != 0 && (view.State() & sfVisible) != 0 &&
           (view.State() & sfDisabled) == 0;
}

}  // namespace

Group::Group(const Rect& bounds) : View(bounds) {
    // Accepts every event class, because an outer group would otherwise hold back events that a
    // child here may want.
    eventMask_ = 0xFFFF;
}

Group::~Group() {
    DestroyChildren();
}

void Group::DestroyChildren() {
    // Front to back, each child already out of the group, so that a child's destructor never
    // sees a half-destroyed list.
    current_ = nullptr;
    while (!children_.empty()) {
        std::unique_ptr<View> child = std::move(children_.back());
        children_.pop_back();
        child->owner_ = nullptr;
    }
}

size_t Group::IndexOf(const View* view) const {
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == view) {
            return i;
        }
    }
    return NotFound;
}

bool Group::IsChild(const View* view) const {
    return view != nullptr && IndexOf(view) != NotFound;
}

// Copies the pointers so that a loop can go on while handlers insert or remove children. A copied
// pointer may outlive its view, so membership has to be tested before it is used.
std::vector<View*> Group::Snapshot() const {
    std::vector<View*> views;
    views.reserve(children_.size());
    for (const auto& child : children_) {
        views.push_back(child.get());
    }
    return views;
}

View* Group::InsertAt(std::unique_ptr<View> view, size_t index) {
    if (!view) {
        return nullptr;
    }
    View* v = view.get();
    v->owner_ = this;
    // Centring rounds down: a child 31 wide in a group 80 wide starts at column 24.
    if (v->options_ & ofCenterX) {
        v->origin_.x = (size_.x - v->size_.x) / 2;
    }
    if (v->options_ & ofCenterY) {
        v->origin_.y = (size_.y - v->size_.y) / 2;
    }
    children_.insert(children_.begin() + std::ptrdiff_t(index), std::move(view));
    // SetState reaches just the children present at the time, so a late arrival in an active group
    // is told here.
    if (state_ & sfActive) {
        v->SetState(sfActive, true);
    }
    // Only a view put at the very front takes the focus. Otherwise the current child stays if it
    // still can, or a replacement is picked.
    if (index + 1 == children_.size() && CanTakeFocus(*v)) {
        SetCurrent(v);
    } else {
        ResetCurrent();
    }
    DrawView();
    return v;
}

View* Group::Insert(std::unique_ptr<View> view) {
    return InsertAt(std::move(view), children_.size());
}

View* Group::InsertBefore(std::unique_ptr<View> view, View* target) {
    size_t index = IndexOf(target);
    // Taking over the target's index pushes the target one place forward, which leaves the new
    // view just behind it.
    return InsertAt(std::move(view), index == NotFound ? children_.size() : index);
}

std::unique_ptr<View> Group::Remove(View* view) {
    size_t index = IndexOf(view);
    if (index == NotFound) {
        return nullptr;
    }
    bool wasCurrent = current_ == view;
    // The view is deselected while still a child. The replacement is chosen after the erase, so
    // the leaving view cannot be picked again.
    if (wasCurrent) {
        SetCurrent(nullptr);
    }
    std::unique_ptr<View> removed = std::move(children_[index]);
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    removed->owner_ = nullptr;
    if (wasCurrent) {
        ResetCurrent();
    }
    DrawView();
    return removed;
}

void Group::Delete(View* view) {
    Remove(view).reset();
}

void Group::Reorder(View* view, View* target) {
    size_t index = IndexOf(view);
    if (index == NotFound) {
        return;
    }
    std::unique_ptr<View> moved = std::move(children_[index]);
    children_.erase(children_.begin() + std::ptrdiff_t(index));
    // The target is looked up after the erase, which may have shifted it. With A B C D, moving A
    // in front of C leaves B C D, finds C at 1 and inserts at 2, giving B C A D. A target that is
    // not found puts the view at the front.
    size_t at = target == nullptr ? 0 : IndexOf(target);
    at = at == NotFound ? children_.size() : (target == nullptr ? 0 : at + 1);
    children_.insert(children_.begin() + std::ptrdiff_t(at), std::move(moved));
    DrawView();
}

View* Group::Next(const View* view) const {
    size_t index = IndexOf(view);
    return index == NotFound || index + 1 >= children_.size() ? nullptr
                                                              : children_[index + 1].get();
}

View* Group::Prev(const View* view) const {
    size_t index = IndexOf(view);
    return index == NotFound || index == 0 ? nullptr : children_[index - 1].get();
}

void Group::ForEach(const std::function<void(View&)>& fn) {
    for (View* view : Snapshot()) {
        if (IsChild(view)) {
            fn(*view);
        }
    }
}

View* Group::ChildAt(Point local) const {
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if ((*it)->ContainsPoint(local)) {
            return it->get();
        }
    }
    return nullptr;
}

void Group::SetCurrent(View* view) {
    if (current_ == view) {
        return;
    }
    View* old = current_;
    // The old view gives up focus and selection while it is still current_. The new one gets
    // sfFocused only if this group has the focus; otherwise SetState passes it on later.
    if (old != nullptr) {
        old->SetState(sfFocused, false);
        old->SetState(sfSelected, false);
    }
    current_ = view;
    if (view != nullptr) {
        view->SetState(sfSelected, true);
        if (state_ & sfFocused) {
            view->SetState(sfFocused, true);
        }
    }
}

void Group::SelectNext(bool forwards) {
    size_t count = children_.size();
    if (count == 0) {
        return;
    }
    // Without a current child the start is chosen so that the first step lands on index 0 going
    // forwards, or on the last index going backwards.
    size_t start = current_ != nullptr ? IndexOf(current_) : (forwards ? count - 1 : 0);
    for (size_t step = 1; step <= count; ++step) {
        // Going backwards from 0 among 3 children, step 1 gives (0 + 3 - 1) % 3 = 2. The last step
        // comes back to the start, so a lone focusable child ends the search unchanged.
        size_t index = forwards ? (start + step) % count : (start + count - step % count) % count;
        View* candidate = children_[index].get();
        if (CanTakeFocus(*candidate)) {
            if (candidate != current_) {
                candidate->Select();
            }
            return;
        }
    }
}

bool Group::FocusNext(bool forwards) {
    View* before = current_;
    SelectNext(forwards);
    return current_ != before;
}

void Group::ResetCurrent() {
    // A view running modally stays current even when it cannot take the focus otherwise.
    if (current_ != nullptr &&
        (CanTakeFocus(*current_) ||
         (current_->State() & (sfModal | sfVisible | sfDisabled)) == (sfModal | sfVisible))) {
        return;
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (CanTakeFocus(**it)) {
            SetCurrent(it->get());
            return;
        }
    }
    SetCurrent(nullptr);
}

uint16_t Group::ExecView(View& view) {
    // A view without an owner is only lent to this group, and the caller keeps ownership. One that
    // has an owner runs inside that owner, which need not be this group.
    bool borrowed = view.Owner() == nullptr;
    Group* owner = borrowed ? this : view.Owner();
    // Taken before the insertion, which may leave the owner without a current view (a modal
    // view running in it is not selectable), so that the focus comes back after the run.
    ViewRef<View> savedCurrent(owner->current_ != &view ? owner->current_ : nullptr);
    uint16_t savedOptions = view.options_;
    // Without ofSelectable the running view cannot be picked by SelectNext. It is made current
    // explicitly below, and sfModal lets ResetCurrent keep it.
    view.options_ = uint16_t(view.options_ & ~ofSelectable);
    if (borrowed) {
        Insert(std::unique_ptr<View>(&view));
    }
    CommandSet savedCommands = GetCommands();
    view.SetState(sfModal, true);
    PushModal(&view);
    owner->SetCurrent(&view);
    uint16_t result = view.Execute();
    PopModal();
    view.SetState(sfModal, false);
    if (borrowed) {
        // release() gives up the pointer without freeing it, since the caller still owns the view.
        owner->Remove(&view).release();
    }
    view.options_ = savedOptions;
    // The earlier view may have been deleted or moved elsewhere during the run, so both are
    // checked before it gets the focus back.
    if (View* previous = savedCurrent.Get(); previous != nullptr && owner->IsChild(previous)) {
        owner->SetCurrent(previous);
    } else {
        owner->ResetCurrent();
    }
    // Restored last, so command changes made during the run or by the focus change above are
    // undone.
    SetCommands(savedCommands);
    return result;
}

uint16_t Group::Execute() {
    for (;;) {
        // Cleared on each round, so when Valid refuses the ending command the loop simply goes on.
        // endUnasked_ skips that question.
        endState_ = 0;
        endUnasked_ = false;
        while (endState_ == 0) {
            Event event;
            GetEvent(event);
            HandleEvent(event);
            if (event.what != evNothing) {
                EventError(event);
            }
        }
        if (endUnasked_ || Valid(endState_)) {
            return endState_;
        }
    }
}

void Group::EventError(Event& event) {
    // Passes the event up through the owners until an override deals with it; a group without an
    // owner drops it.
    if (Owner() != nullptr) {
        Owner()->EventError(event);
    }
}

void Group::HandleChild(View* child, Event& event) {
    if (child == nullptr || !IsChild(child)) {
        return;
    }
    // A disabled child misses mouse and focused events but still gets the rest, such as
    // broadcasts.
    if ((child->state_ & sfDisabled) != 0 && (event.what & (positionalEvents | focusedEvents))) {
        return;
    }
    if (event.what & child->eventMask_) {
        child->HandleEvent(event);
    }
}

void Group::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evNothing) {
        return;
    }
    // Focused events go to the ofPreProcess children, then the current child, then the
    // ofPostProcess ones. Once a handler clears the event it matches no mask, so the remaining
    // calls do nothing. phase_ lets a child called more than once tell the steps apart.
    if (event.what & focusedEvents) {
        phase_ = Phase::PreProcess;
        for (View* child : Snapshot()) {
            if ((child->options_ & ofPreProcess) != 0) {
                HandleChild(child, event);
            }
        }
        phase_ = Phase::Focused;
        HandleChild(current_, event);
        phase_ = Phase::PostProcess;
        for (View* child : Snapshot()) {
            if ((child->options_ & ofPostProcess) != 0) {
                HandleChild(child, event);
            }
        }
        phase_ = Phase::Focused;
    } else if (event.what & positionalEvents) {
        // Only the front-most child under the mouse is offered the event; if it ignores it, those
        // behind are not tried.
        HandleChild(ChildAt(MakeLocal(event.mouse.where)), event);
    } else {
        for (View* child : Snapshot()) {
            HandleChild(child, event);
        }
    }
}

void Group::Draw() {
    for (const auto& child : children_) {
        if (child->state_ & sfVisible) {
            DrawChild(*child);
        }
    }
}

void Group::DrawChild(View& child) {
    const PaintTarget& target = CurrentPaintTarget();
    // With no grid there is no paint pass under way, so nothing is drawn.
    if (target.grid == nullptr) {
        return;
    }
    Rect bounds = child.GetBounds();
    bounds.Move(target.origin.x, target.origin.y);
    PaintTarget inner{target.grid, bounds.a, Rect(bounds).Intersect(target.clip)};
    // A child clipped away entirely skips its Draw but goes on to the shadow, which lies outside
    // its bounds and may still show.
    if (!inner.clip.Empty()) {
        PaintScope scope(inner);
        child.Draw();
    }
    if ((child.state_ & sfShadow) == 0) {
        return;
    }
    // For a child at (10,5)-(20,8) the right strip covers columns 20 to 21 in rows 6 to 8, and the
    // lower one columns 12 to 19 in row 8. They meet without overlapping.
    Rect right(bounds.b.x, bounds.a.y + 1, bounds.b.x + 2, bounds.b.y + 1);
    Rect below(bounds.a.x + 2, bounds.b.y, bounds.b.x, bounds.b.y + 1);
    for (Rect shade : {right, below}) {
        shade.Intersect(target.clip);
        for (int y = shade.a.y; y < shade.b.y; ++y) {
            for (int x = shade.a.x; x < shade.b.x; ++x) {
                // Changes just the attribute, so the text underneath stays readable in the shadow.
                target.grid->At(x, y).attr = ShadowAttribute;
            }
        }
    }
}

void Group::ChangeBounds(const Rect& bounds) {
    Point oldSize = size_;
    View::ChangeBounds(bounds);
    // Child bounds are relative to the group, so a plain move leaves them alone. The old size is
    // kept from before the base call because CalcBounds needs both sizes.
    if (oldSize == size_) {
        return;
    }
    for (View* child : Snapshot()) {
        child->ChangeBounds(child->CalcBounds(oldSize, size_));
    }
}

void Group::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    // Active and dragging states spread to all children, while focus goes down to the current
    // child alone.
    if (uint16_t spread = flags & (sfActive | sfDragging)) {
        for (View* child : Snapshot()) {
            child->SetState(spread, enable);
        }
    }
    if ((flags & sfFocused) != 0 && current_ != nullptr) {
        current_->SetState(sfFocused, enable);
    }
}

uint16_t Group::GetHelpCtx() const {
    // The innermost current view with a context wins; this group's own is the fallback.
    uint16_t context = current_ != nullptr ? current_->GetHelpCtx() : uint16_t(hcNoContext);
    return context != hcNoContext ? context : helpCtx_;
}

bool Group::Valid(uint16_t command) {
    for (View* child : Snapshot()) {
        // Asking one child may open a dialog or remove others, so membership is tested again
        // before each call.
        if (IsChild(child) && !child->Valid(command)) {
            return false;
        }
    }
    return true;
}

}  // namespace tui
