// The about box.
#include "setup/about_box.h"

#include "setup/about_logo.h"
#include "tui/button.h"
#include "tui/commands.h"
#include "tui/static_text.h"

namespace {

// Red on light grey.
constexpr uint8_t ProductTextAttribute = 0x74;

}  // namespace

// Builds the dialog and passes its ownership to the caller; the children's rectangles count from
// the box's own corner and must fit its 49 by 14 cells.
std::unique_ptr<tui::Dialog> MakeAboutBox() {
    using tui::Rect;
    auto box = std::make_unique<tui::Dialog>(Rect(17, 3, 66, 17), "");
    box->Insert(std::make_unique<tui::StaticText>(Rect(3, 2, 47, 8), AboutLogo()));
    box->Insert(std::make_unique<tui::ColorText>(
        Rect(9, 8, 41, 9), "\x03Kestrune ZConnect-Fido-Gateway", ProductTextAttribute));
    // 81 hex is the u umlaut of code page 437; the escape ends only because "r" is no hex digit.
    box->Insert(std::make_unique<tui::StaticText>(Rect(6, 9, 45, 10),
                                                  "\x03Setup f\x81r Einstellungen und Listen"));
    box->Insert(std::make_unique<tui::Button>(Rect(13, 11, 37, 13), "~C~lick me!", tui::cmOK,
                                              tui::bfDefault));
    return box;
}
