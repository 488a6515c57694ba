// Which help a fetched event asks for, and how that help is shown: the decisions of the help
// routing, apart from the windows themselves.
#pragma once

#include <cstdint>
#include <optional>

#include "tui/event.h"

// The command of the menu's help index; the help index is context 99.
inline constexpr uint16_t cmHelpIndex = 101;
inline constexpr uint16_t HelpIndexContext = 99;
// What F1 shows while a help window is the current window.
inline constexpr uint16_t HelpOnHelpContext = 20001;

// The help context an event asks for, or none when it is no help request: the help command
// (F1 through the status line) asks for `focusedContext`, or for help on the help window when
// `helpWindowIsCurrent`; Shift-F1 and the help-index command ask for the index.
std::optional<uint16_t> RequestedHelpContext(const tui::Event& event, bool helpWindowIsCurrent,
                                             uint16_t focusedContext);

enum class HelpMode {
    Dialog,  // a modal help window, disposed afterwards
    Window,  // the one non-modal help window, reused while it is on the desktop
};

// Contexts 1 to 99 are shown in window mode, 0 and those from 100 in dialog mode.
HelpMode HelpModeFor(uint16_t context);
