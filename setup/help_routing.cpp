// The help routing's decisions.
#include "setup/help_routing.h"

#include "setup/setup_menu.h"
#include "tui/commands.h"
#include "tui/keys.h"

// Maps an event to a help context number without changing the event or opening a window; the
// event's type is tested first, because a key code or command has meaning only for its own type.
std::optional<uint16_t> RequestedHelpContext(const tui::Event& event, bool helpWindowIsCurrent,
                                             uint16_t focusedContext) {
    if (event.what == tui::evCommand && event.message.command == tui::cmHelp) {
        return helpWindowIsCurrent ? HelpOnHelpContext : focusedContext;
    }
    if ((event.what == tui::evKeyDown && event.keyDown.code == tui::kbShiftF1) ||
        (event.what == tui::evCommand && event.message.command == cmHelpIndex)) {
        return HelpIndexContext;
    }
    return std::nullopt;
}
