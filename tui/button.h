// Push buttons: a title with a hot letter, a shadow, a pressed look, and a command sent when
// pressed. A default button is pressed by Enter (the dialog's cmDefault broadcast); while a
// normal button has the focus it takes that role.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

// Button flags.
enum : uint8_t {
    bfNormal = 0x00,
    bfDefault = 0x01,
    bfLeftJust = 0x02,   // the title starts at the left edge instead of the middle
    bfBroadcast = 0x04,  // the command goes out as a broadcast to the owner, not as a command
    bfGrabFocus = 0x08,  // a click focuses the button
};

// Broadcasts between buttons: a focused normal button takes the default role from the default
// button and gives it back when it loses the focus.
enum : uint16_t {
    cmGrabDefault = 0x7F20,
    cmReleaseDefault = 0x7F21,
};

class Button : public View {
public:
    // title is a "~h~ot" text. The button is disabled while its command is.
    Button(const Rect& bounds, std::string title, uint16_t command, uint8_t flags);

    uint16_t Command() const { return command_; }
    bool IsDefault() const { return amDefault_; }
    // Sends the command (after broadcasting cmRecordHistory, so that history lists take their
    // input lines' texts).
    virtual void Press();

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;

private:
    void DrawState(bool down);
    void DrawTitle(class DrawBuffer& buffer, int width, int indent, uint8_t normal, uint8_t hot,
                   bool down);
    void MakeDefault(bool enable);
    void TrackClick(Event& event);
    bool HandleKey(const Event& event);
    void HandleBroadcast(Event& event);

    std::string title_;
    uint16_t command_;
    uint8_t flags_;
    bool amDefault_;
    bool down_ = false;
};

}  // namespace tui
