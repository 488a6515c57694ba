// Labels of dialog controls.
#include "tui/label.h"

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/hot_key.h"

namespace tui {

namespace {

// Normal text, selected text, normal hot letter, selected hot letter.
constexpr uint8_t LabelPalette[] = {7, 8, 9, 9};

}  // namespace

Label::Label(const Rect& bounds, std::string text, View* link)
    : View(bounds), text_(std::move(text)), link_(link) {
    // Alt with the hot letter works in either phase, but the plain letter must wait for
    // post-process, or typing it in a focused input line would jump to the link.
    options_ |= ofPreProcess | ofPostProcess;
    eventMask_ |= evBroadcast;
}

void Label::Draw() {
    const View* link = link_.Get();
    const bool light = link != nullptr && link->GetState(sfFocused);
    // GetColor counts palette entries from 1: a focused link takes entries 2 and 4, any other link
    // or none takes 1 and 3.
    const uint8_t normal = GetColor(light ? 2 : 1);
    const uint8_t hot = GetColor(light ? 4 : 3);
    DrawBuffer buffer;
    buffer.MoveChar(0, ' ', normal, size_.x);
    buffer.MoveCStr(1, text_, normal, hot);
    WriteLine(0, 0, size_.x, size_.y, buffer);
}

Palette Label::GetPalette() const {
    return LabelPalette;
}

void Label::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        FocusLink(event);
    } else if (event.what == evKeyDown) {
        const uint8_t hot = HotKeyOf(text_);
        if (IsAltHotKey(event.keyDown, hot) ||
            (Owner() != nullptr && Owner()->CurrentPhase() == Phase::PostProcess &&
             IsPlainHotKey(event.keyDown, hot))) {
            FocusLink(event);
        }
    } else if (event.what == evBroadcast && (event.message.command == cmReceivedFocus ||
                                             event.message.command == cmReleasedFocus)) {
        // No check of whose focus changed: Draw reads the link's state afresh. The broadcast stays
        // uncleared for other views.
        DrawView();
    }
}

void Label::FocusLink(Event& event) {
    View* link = link_.Get();
    if (link != nullptr && (link->Options() & ofSelectable) != 0 && !link->GetState(sfDisabled)) {
        link->Focus();
    }
    // Cleared even when the link is null, disabled or not selectable, so the click or hot key is
    // used up either way.
    ClearEvent(event);
}

}  // namespace tui
