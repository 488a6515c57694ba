// Which help a fetched event asks for: the decision of the help routing, apart from the
// windows themselves.
#pragma once

#include <cstdint>
#include <optional>

#include "tui/event.h"

// The help index.
inline constexpr uint16_t HelpIndexContext = 99;
// What F1 shows while a help window is the current window.
inline constexpr uint16_t HelpOnHelpContext = 20001;

// The help context an event asks for, or none when it is no help request: the help command
// (F1 through the status line) asks for `focusedContext`, or for help on the help window when
// `helpWindowIsCurrent`; Shift-F1 and the help-index command ask for the index.
std::optional<uint16_t> RequestedHelpContext(const tui::Event& event, bool helpWindowIsCurrent,
                                             uint16_t focusedContext);
