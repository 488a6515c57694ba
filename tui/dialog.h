// A modal window in grey: Esc cancels, Enter presses the default button, the end commands end
// the modal run.
#pragma once

#include "tui/window.h"

namespace tui {

class Dialog : public Window {
public:
    Dialog(const Rect& bounds, std::string_view title);

    // Esc becomes cmCancel; Enter becomes the broadcast cmDefault (the default button answers
    // it by sending its command); cmOK, cmCancel, cmYes and cmNo end a modal run.
    void HandleEvent(Event& event) override;
    // Cancel is always accepted; every other command asks the controls.
    bool Valid(uint16_t command) override;
    Palette GetPalette() const override;
};

}  // namespace tui
