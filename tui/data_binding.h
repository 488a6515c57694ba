// Data exchange between a dialog's controls and the caller's record: a control is bound to a
// field (std::string, int32_t, uint16_t) and copies it in before the run and back after OK.
#pragma once

namespace tui {

class Group;

// Implemented by controls that can be bound to a field.
class BoundControl {
public:
    virtual ~BoundControl() = default;
    // Field -> control; nothing when the control is not bound.
    virtual void LoadBinding() = 0;
    // Control -> field; nothing when the control is not bound.
    virtual void StoreBinding() = 0;
};

// Loads, or stores, every bound control of the group and of the groups inside it, in Tab order.
void LoadBindings(Group& group);
void StoreBindings(Group& group);

}  // namespace tui
