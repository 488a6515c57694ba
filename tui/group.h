// A view that owns child views: z-order (which is also the Tab order), the current child,
// event routing to the children, modal runs, and painting the children back to front.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tui/view.h"

namespace tui {

// The routing step a group is in while it hands a focused event to its children.
enum class Phase { Focused, PreProcess, PostProcess };

class Group : public View {
public:
    explicit Group(const Rect& bounds);
    ~Group() override;

    // Inserts in front of every child (last in Tab order) and returns the view. A selectable
    // visible view becomes current; ofCenterX/ofCenterY centre it in the group.
    View* Insert(std::unique_ptr<View> view);
    template <class T>
    T* Insert(std::unique_ptr<T> view) {
        return static_cast<T*>(Insert(std::unique_ptr<View>(std::move(view))));
    }
    // Inserts just behind target (before it in Tab order); at the front when target is null.
    View* InsertBefore(std::unique_ptr<View> view, View* target);
    // Takes the view out of the group and hands it back (null if it is not a child).
    std::unique_ptr<View> Remove(View* view);
    // Removes and frees the view.
    void Delete(View* view);
    bool IsChild(const View* view) const;
    // Moves a child just in front of target (a child; behind every child when null).
    void Reorder(View* view, View* target);

    // Children in Tab order: First() was inserted first and is drawn behind the others.
    View* First() const { return children_.empty() ? nullptr : children_.front().get(); }
    View* Last() const { return children_.empty() ? nullptr : children_.back().get(); }
    View* Next(const View* view) const;
    View* Prev(const View* view) const;
    size_t ChildCount() const { return children_.size(); }
    // Calls fn for every child in Tab order; children removed by fn meanwhile are skipped.
    void ForEach(const std::function<void(View&)>& fn);
    // The front-most visible child containing the point (group coordinates), or null.
    View* ChildAt(Point local) const;

    View* Current() const { return current_; }
    // Makes the view current (it must be a child, or null); the old one loses its selection.
    void SetCurrent(View* view);
    // Makes the next (forwards) or previous selectable, visible, enabled child current,
    // wrapping around.
    void SelectNext(bool forwards);
    // Moves the focus like SelectNext; false when no other view can take it.
    bool FocusNext(bool forwards);
    // After the current child went away or was hidden: the front-most selectable child.
    void ResetCurrent();

    Phase CurrentPhase() const { return phase_; }

    // Runs the view modally inside this group (inserting it for the run when it has no owner)
    // and returns the command that ended the run, confirmed by view.Valid(command).
    uint16_t ExecView(View& view);
    uint16_t Execute() override;
    // A modal loop got an event that nobody handled.
    virtual void EventError(Event& event);

    void HandleEvent(Event& event) override;
    void Draw() override;
    void ChangeBounds(const Rect& bounds) override;
    void SetState(uint16_t flags, bool enable) override;
    uint16_t GetHelpCtx() const override;
    // Asks every child in Tab order; false at the first refusal.
    bool Valid(uint16_t command) override;
    // Asks for a repaint of the group (the whole screen is painted each time).
    void Redraw() { DrawView(); }

protected:
    // Frees every child, front to back (a derived destructor may need it done early).
    void DestroyChildren();
    // Draws the child with its clip and, with sfShadow, its shadow.
    void DrawChild(View& child);

private:
    void HandleChild(View* child, Event& event);
    size_t IndexOf(const View* view) const;
    View* InsertAt(std::unique_ptr<View> view, size_t index);
    std::vector<View*> Snapshot() const;

    std::vector<std::unique_ptr<View>> children_;
    View* current_ = nullptr;
    Phase phase_ = Phase::Focused;
};

}  // namespace tui
