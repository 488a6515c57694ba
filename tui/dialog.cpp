// Dialog keys and end commands.
#include "tui/dialog.h"

#include "tui/palette.h"

namespace tui {

// A dialog drops ofTileable, so the desktop's Tile and Cascade leave it where it is.
Dialog::Dialog(const Rect& bounds, std::string_view title) : Window(bounds, title) {
    growMode_ = 0;
    options_ = uint16_t(options_ & ~ofTileable);
    SetFlags(wfMove | wfClose);
}

Palette Dialog::GetPalette() const {
    return GrayDialogPalette();
}

void Dialog::HandleEvent(Event& event) {
    // The window and its controls see the event first; the branches below test what is left, so a
    // control that clears Esc or Enter keeps it for itself.
    Window::HandleEvent(event);
    if (event.what == evKeyDown && event.keyDown.code == kbEsc) {
        PutCommand(cmCancel);
        ClearEvent(event);
    } else if (event.what == evKeyDown && event.keyDown.code == kbEnter) {
        // Straight to this dialog's controls, so that a default button of another window
        // never answers.
        ClearEvent(event);
        Message(this, evBroadcast, cmDefault, nullptr);
    } else if (event.what == evCommand) {
        switch (event.message.command) {
            case cmOK:
            case cmCancel:
            case cmYes:
            case cmNo:
                // Outside a modal run the command stays uncleared and can still be handled
                // elsewhere.
                if (state_ & sfModal) {
                    EndModal(event.message.command);
                    ClearEvent(event);
                }
                break;
            default:
                break;
        }
    }
}

bool Dialog::Valid(uint16_t command) {
    // The short circuit skips the window's check, so unfinished input cannot hold up a cancel.
    return command == cmCancel || Window::Valid(command);
}

}  // namespace tui
