// The help routing's decisions.
#include "setup/help_routing.h"

#include "tui/commands.h"
#include "tui/keys.h"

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

HelpMode HelpModeFor(uint16_t context) {
    return context >= 1 && context <= 99 ? HelpMode::Window : HelpMode::Dialog;
}
