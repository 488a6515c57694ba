// The demo's views: text windows with scroll bars, and the dialog that holds every control.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tui/dialog.h"
#include "tui/window.h"

namespace tui {

// What the controls dialog edits.
struct DemoRecord {
    std::string name = "Kestrune";
    int32_t number = 25;
    std::string code = "AB";
    std::string password;
    uint16_t options = 0x0001;
};

// The history list of the dialog's name line.
constexpr uint8_t DemoNameHistory = 1;

// A window numbered `number` showing numbered lines of text, with scroll bars on its frame.
std::unique_ptr<Window> MakeTextWindow(const Rect& bounds, int number);

// The dialog with a static and a coloured text, labelled input lines (plain with a history
// list, a number from 1 to 99, two capitals by the picture "&&", a masked password), check
// boxes, a list with its scroll bar, and OK and Cancel; bound to the record's fields.
std::unique_ptr<Dialog> MakeControlsDialog(DemoRecord& record);

// The lines of a message box that tell what the dialog left in the record.
std::string DescribeRecord(const DemoRecord& record);

}  // namespace tui
