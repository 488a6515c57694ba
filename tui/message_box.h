// Message boxes: a dialog with a text and up to four buttons, run modally on the desktop, and
// the one-line input box.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tui/geometry.h"

namespace tui {

// Message box flags: one kind (the title) and any buttons.
enum : uint16_t {
    mfWarning = 0x0000,       // "Warning"
    mfError = 0x0001,         // "Error"
    mfInformation = 0x0002,   // "Information"
    mfConfirmation = 0x0003,  // "Confirm"
    mfYesButton = 0x0100,
    mfNoButton = 0x0200,
    mfOKButton = 0x0400,
    mfCancelButton = 0x0800,
    mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
    mfOKCancel = mfOKButton | mfCancelButton,
};

// Shows the text (laid out as a static text: a leading byte 3 centres it) in a box centred on
// the desktop, 40 columns wide and as high as the text needs. The first button has the focus.
// Returns the command of the button pressed (cmYes, cmNo, cmOK, cmCancel), cmCancel for Esc or
// closing, and cmCancel at once when no program runs.
uint16_t MessageBox(std::string_view text, uint16_t flags);
// The same in the given bounds on the desktop.
uint16_t MessageBoxRect(const Rect& bounds, std::string_view text, uint16_t flags);

// A box titled `title` with the label and an input line of at most `limit` characters holding
// `text`, and OK and Cancel. After OK the text holds the input; returns the command.
uint16_t InputBox(std::string_view title, std::string_view label, std::string& text, int limit);

}  // namespace tui
