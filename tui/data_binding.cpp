// Walking a dialog for its bound controls.
#include "tui/data_binding.h"

#include "tui/group.h"

namespace tui {

namespace {

template <typename Step>
void ForEachBound(Group& group, Step step) {
    group.ForEach([&](View& view) {
        // BoundControl is no base of View, so only a run-time cast can find it.
        if (auto* bound = dynamic_cast<BoundControl*>(&view)) {
            step(*bound);
        }
        // Not an else: a group that is itself bound is loaded or stored first, then the views
        // inside it, to any depth.
        if (auto* inner = dynamic_cast<Group*>(&view)) {
            ForEachBound(*inner, step);
        }
    });
}

}  // namespace

void LoadBindings(Group& group) {
    ForEachBound(group, [](BoundControl& control) { control.LoadBinding(); });
}

void StoreBindings(Group& group) {
    ForEachBound(group, [](BoundControl& control) { control.StoreBinding(); });
}

}  // namespace tui
