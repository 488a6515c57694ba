// State shared by all views: the enabled commands, the modal stack, views waiting to be freed,
// the repaint flag and the paint target.
#include <vector>

#include "tui/group.h"
#include "tui/paint_target.h"
#include "tui/view.h"

namespace tui {

namespace {

// Window commands start disabled; a selected window enables those its flags allow.
CommandSet InitialCommands() {
    // A new CommandSet has every command enabled, so just the five listed start disabled.
    CommandSet set;
    for (uint16_t command : {cmZoom, cmClose, cmResize, cmNext, cmPrev}) {
        set.Disable(command);
    }
    return set;
}

CommandSet enabledCommands = InitialCommands();
bool commandSetChanged = false;
bool repaintWanted = true;
// Does not own its views; the last entry is the innermost modal run.
std::vector<View*> modalStack;
// Owns views already taken out of their owner, until FlushDisposed frees them.
std::vector<std::unique_ptr<View>> disposed;
PaintTarget paintTarget;

void ChangeCommand(uint16_t command, bool enable) {
    CommandSet before = enabledCommands;
    if (enable) {
        enabledCommands.Enable(command);
    } else {
        enabledCommands.Disable(command);
    }
    // Enabling what is already enabled, or a command above 255, leaves the sets equal and raises
    // nothing. An earlier unread change stays recorded, even if it has since been undone.
    commandSetChanged = commandSetChanged || before != enabledCommands;
}

}  // namespace

bool View::CommandEnabled(uint16_t command) {
    return enabledCommands.Has(command);
}
void View::EnableCommand(uint16_t command) {
    ChangeCommand(command, true);
}
void View::DisableCommand(uint16_t command) {
    ChangeCommand(command, false);
}

void View::EnableCommands(std::initializer_list<uint16_t> commands) {
    for (uint16_t command : commands) {
        ChangeCommand(command, true);
    }
}

void View::DisableCommands(std::initializer_list<uint16_t> commands) {
    for (uint16_t command : commands) {
        ChangeCommand(command, false);
    }
}

CommandSet View::GetCommands() {
    return enabledCommands;
}

void View::SetCommands(const CommandSet& commands) {
    // Must compare before the assignment below, which would make both sets equal.
    commandSetChanged = commandSetChanged || commands != enabledCommands;
    enabledCommands = commands;
}

bool View::TakeCommandSetChanged() {
    bool changed = commandSetChanged;
    commandSetChanged = false;
    return changed;
}

View* View::TopView() {
    return modalStack.empty() ? nullptr : modalStack.back();
}
void View::PushModal(View* view) {
    modalStack.push_back(view);
}
void View::PopModal() {
    // Popping an empty vector is undefined, so each call must match an earlier PushModal.
    modalStack.pop_back();
}

void View::Dispose(View* view) {
    if (view == nullptr) {
        return;
    }
    if (view->Owner() != nullptr) {
        // Remove hands over ownership, so the view stays alive in the list while its own methods
        // are still running.
        disposed.push_back(view->Owner()->Remove(view));
    }
}

void View::FlushDisposed() {
    // Freeing a view may dispose others; take the list first.
    while (!disposed.empty()) {
        std::vector<std::unique_ptr<View>> batch;
        // The batch is destroyed at the end of each round; views disposed by those destructors
        // land in the emptied list and are freed in the next round.
        batch.swap(disposed);
    }
}

bool View::RepaintWanted() {
    return repaintWanted;
}
void View::SetRepaintWanted(bool wanted) {
    repaintWanted = wanted;
}

const PaintTarget& CurrentPaintTarget() {
    return paintTarget;
}

PaintScope::PaintScope(const PaintTarget& target) : saved_(paintTarget) {
    paintTarget = target;
}
// Puts back the target that was current before, so nested scopes must end in reverse order.
PaintScope::~PaintScope() {
    paintTarget = saved_;
}

}  // namespace tui
