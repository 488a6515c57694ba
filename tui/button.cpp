// Push buttons.
#include "tui/button.h"

#include <algorithm>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/hot_key.h"

namespace tui {

namespace {

// Normal text, default text, selected text, disabled text, normal hot letter, default hot
// letter, selected hot letter, shadow.
constexpr uint8_t ButtonPalette[] = {10, 11, 12, 13, 14, 14, 14, 15};

// The shadow: the top-right corner, the right side, the bottom row.
constexpr uint8_t ShadowTop = 0xDC;
constexpr uint8_t ShadowSide = 0xDB;
constexpr uint8_t ShadowBottom = 0xDF;

}  // namespace

Button::Button(const Rect& bounds, std::string title, uint16_t command, uint8_t flags)
    : View(bounds),
      title_(std::move(title)),
      command_(command),
      flags_(flags),
      amDefault_((flags & bfDefault) != 0) {
    // The pre- and post-process options bring in keys meant for other views, which is how a hot
    // letter works without the focus.
    options_ |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    eventMask_ |= evBroadcast;
    if (!CommandEnabled(command)) {
        state_ |= sfDisabled;
    }
}

void Button::Draw() {
    DrawState(down_);
}

Palette Button::GetPalette() const {
    return ButtonPalette;
}

void Button::DrawState(bool down) {
    uint8_t normal = GetColor(1);
    uint8_t hot = GetColor(5);
    // The first match wins: disabled beats selected, and selected beats default.
    if (GetState(sfDisabled)) {
        normal = GetColor(4);
        hot = GetColor(4);
    } else if (GetState(sfActive) && GetState(sfSelected)) {
        normal = GetColor(3);
        hot = GetColor(7);
    } else if (amDefault_) {
        normal = GetColor(2);
        hot = GetColor(6);
    }
    const uint8_t shadow = GetColor(8);
    const int right = size_.x - 1;  // the shadow column
    // The middle of the face: heights 2 and 3 give row 0, height 4 gives row 1. The last row
    // belongs to the shadow.
    const int titleRow = size_.y / 2 - 1;
    for (int y = 0; y + 1 < size_.y; ++y) {
        DrawBuffer buffer;
        buffer.MoveChar(0, ' ', normal, size_.x);
        buffer.PutAttribute(0, shadow);
        int indent = 1;
        // Pressed, the face moves one column right: column 1 takes the shadow's colour and the
        // face covers the shadow column at the right.
        if (down) {
            buffer.PutAttribute(1, shadow);
            indent = 2;
        } else {
            buffer.PutAttribute(right, shadow);
            buffer.PutChar(right, y == 0 ? ShadowTop : ShadowSide);
        }
        if (y == titleRow) {
            DrawTitle(buffer, right, indent, normal, hot, down);
        }
        WriteLine(0, y, size_.x, 1, buffer);
    }
    DrawBuffer bottom;
    bottom.MoveChar(0, ' ', shadow, 2);
    // With a width of 10, right is 9 and the eight cells fill columns 2 to 9.
    bottom.MoveChar(2, down ? ' ' : ShadowBottom, shadow, right - 1);
    WriteLine(0, size_.y - 1, size_.x, 1, bottom);
}

void Button::DrawTitle(DrawBuffer& buffer, int width, int indent, uint8_t normal, uint8_t hot,
                       bool down) {
    int left = 1;
    if ((flags_ & bfLeftJust) == 0) {
        // For a width of 9 and the title OK this gives (9 - 2 - 1) / 2 = 3. A title too long for
        // the face starts at 1 and not further left.
        left = std::max((width - CStrLen(title_) - 1) / 2, 1);
    }
    buffer.MoveCStr(indent + left - (down ? 1 : 0), title_, normal, hot);
}

void Button::HandleEvent(Event& event) {
    if (event.what == evMouseDown) {
        if (!GetState(sfDisabled)) {
            TrackClick(event);
        }
        return;
    }
    View::HandleEvent(event);
    if (event.what == evKeyDown) {
        if (HandleKey(event)) {
            Press();
            ClearEvent(event);
        }
    } else if (event.what == evBroadcast) {
        HandleBroadcast(event);
    }
}

void Button::TrackClick(Event& event) {
    if ((flags_ & bfGrabFocus) != 0) {
        Focus();
    }
    // The face without the shadow's column and row (and the shadow-coloured first column).
    Rect face = GetExtent();
    // A 10 by 2 button keeps columns 1 to 8 of row 0.
    face.a.x += 1;
    face.b.x -= 1;
    face.b.y -= 1;
    bool inside = true;
    // The body runs before the first wait, so the button looks pressed at once. It is redrawn only
    // when the pointer crosses the edge of the face.
    do {
        inside = face.Contains(MakeLocal(event.mouse.where));
        if (inside != down_) {
            down_ = inside;
            DrawView();
        }
    } while (MouseEvent(event, evMouseMove | evMouseAuto));
    // The release can be at another place than the last move, so its own position decides. Letting
    // go outside the face cancels the click.
    if (event.what == evMouseUp) {
        inside = face.Contains(MakeLocal(event.mouse.where));
    }
    if (down_) {
        down_ = false;
        DrawView();
    }
    if (inside) {
        Press();
    }
    ClearEvent(event);
}

bool Button::HandleKey(const Event& event) {
    if (GetState(sfDisabled)) {
        return false;
    }
    const uint8_t hot = HotKeyOf(title_);
    const KeyEvent& key = event.keyDown;
    if (IsAltHotKey(key, hot)) {
        return true;
    }
    // A plain letter counts only in the post-process phase, after the focused view had its turn,
    // so that typing into an input line does not press buttons.
    if (Owner() != nullptr && Owner()->CurrentPhase() == Phase::PostProcess &&
        IsPlainHotKey(key, hot)) {
        return true;
    }
    return GetState(sfFocused) && key.charCode == ' ' && key.modifiers == 0;
}

void Button::HandleBroadcast(Event& event) {
    switch (event.message.command) {
        case cmDefault:
            if (amDefault_ && !GetState(sfDisabled)) {
                Press();
                // Cleared so that no second button answers the same broadcast.
                ClearEvent(event);
            }
            break;
        case cmGrabDefault:
        case cmReleaseDefault:
            // Only a button created with bfDefault gives the role up on cmGrabDefault and takes it
            // back on cmReleaseDefault.
            if ((flags_ & bfDefault) != 0) {
                amDefault_ = event.message.command == cmReleaseDefault;
                DrawView();
            }
            break;
        case cmCommandSetChanged:
            // Equal values mean the state is out of step: disabled although the command is
            // enabled, or the other way round.
            if (GetState(sfDisabled) == CommandEnabled(command_)) {
                SetState(sfDisabled, !CommandEnabled(command_));
            }
            break;
        default:
            break;
    }
}

void Button::SetState(uint16_t flags, bool enable) {
    View::SetState(flags, enable);
    if ((flags & sfFocused) != 0) {
        MakeDefault(enable);
    }
}

void Button::MakeDefault(bool enable) {
    // A bfDefault button holds the role without needing the focus, and without an owner there is
    // nobody to tell.
    if ((flags_ & bfDefault) != 0 || Owner() == nullptr) {
        return;
    }
    Message(Owner(), evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    amDefault_ = enable;
    DrawView();
}

void Button::Press() {
    if (Owner() != nullptr) {
        // Sent first, so the history is recorded before anything acts on the command.
        Message(Owner(), evBroadcast, cmRecordHistory, this);
    }
    if ((flags_ & bfBroadcast) != 0) {
        Message(Owner(), evBroadcast, command_, this);
        return;
    }
    PutCommand(command_, this);
}

}  // namespace tui
