// The application palettes (attribute bytes) and the standard palettes of windows and dialogs
// (indices into the application palette).
//
// Application palette entries, 1-based:
//   1       desktop background
//   2-7     menu and status line: normal, disabled, hot letter, selected, selected disabled,
//           selected hot letter
//   8-15    blue window, 16-23 cyan window, 24-31 grey window: frame passive, frame active,
//           frame icons, scroll bar page, scroll bar arrows, scroller text, scroller selected
//           text, reserved
//   32-63   grey dialog: frame passive, frame active, frame icons, scroll bar page, scroll bar
//           arrows, static text, label normal, label selected, label hot letter, button normal,
//           default, selected, disabled, hot letter, shadow, cluster normal, selected, hot
//           letter, input line normal, selected, arrows, history arrow, history sides, history
//           window scroll bar page and arrows, list normal, focused, selected, divider, info
//           pane, cluster disabled, reserved
// A window's palette has 8 entries in that window order; a dialog's 32 in the dialog order.
#pragma once

#include <cstdint>

#include "tui/screen.h"
#include "tui/view.h"

namespace tui {

constexpr int ApplicationPaletteSize = 63;

Palette ApplicationPalette(ColourMode mode);

// Which application palette the program uses (chosen from the screen at start; tests may set
// it). ColorText and the help viewer branch on it.
ColourMode PaletteMode();
void SetPaletteMode(ColourMode mode);

// Window palettes: entries 1-8 of the window order.
Palette BlueWindowPalette();
Palette CyanWindowPalette();
Palette GrayWindowPalette();
// The 32 entries of the grey dialog.
Palette GrayDialogPalette();
// Menu bar, menu boxes and status line: normal, disabled, hot letter, selected, selected
// disabled, selected hot letter.
Palette MenuPalette();

}  // namespace tui
