/*
 * Checks which events count as a request for help and which context number each one leads to. The
 * two helpers build bare command and key events, and one table runs them through
 * RequestedHelpContext with and without the help window being current. An empty optional means
 * that the event asks for no help.
 */
#include "setup/help_routing.h"

#include <gtest/gtest.h>

#include "setup/setup_menu.h"
#include "tui/commands.h"
#include "tui/keys.h"

namespace {

tui::Event Command(uint16_t command) {
    tui::Event event;
    event.what = tui::evCommand;
    event.message.command = command;
    return event;
}

tui::Event Key(tui::KeyCode code) {
    tui::Event event;
    event.what = tui::evKeyDown;
    event.keyDown.code = code;
    return event;
}

TEST(HelpRouting, RequestsAndTheirContexts) {
    struct Case {
        const char* name;
        tui::Event event;
        bool helpWindowIsCurrent;
        std::optional<uint16_t> context;
    } cases[] = {
        {"F1 on a settings field", Command(tui::cmHelp), false, 20014},
        {"F1 in the help window", Command(tui::cmHelp), true, 20001},
        {"Shift-F1", Key(tui::kbShiftF1), false, 99},
        {"Shift-F1 in the help window", Key(tui::kbShiftF1), true, 99},
        {"the help-index command", Command(cmHelpIndex), false, 99},
        {"F1 as a key is no request before the status line made it one", Key(tui::kbF1), false,
         std::nullopt},
        {"another command", Command(tui::cmOK), false, std::nullopt},
        {"an empty pass", tui::Event{}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 20014 is passed as the focused view's context in every row, but only cmHelp outside the
        // help window gives it back.
        EXPECT_EQ(RequestedHelpContext(c.event, c.helpWindowIsCurrent, 20014), c.context);
    }
}

}  // namespace
