// Mouse state between reports: buttons held, the last press for double presses, auto-repeat.
#include "tui/mouse_tracker.h"

namespace tui {

namespace {

// Turns terminal mouse reports into queued events. Report decodes the button code and sends it on
// as wheel, motion, press or release; Press and Release keep held_, which drag events and the
// auto-repeat depend on. A press also sets repeatAt_, which Deadline announces and Tick acts on,
// so Tick has to be called as time passes for repeats to appear.
uint8_t ModifiersOf(int buttonCode) {
    uint8_t modifiers = 0;
    if (buttonCode & 4) {
        modifiers |= kbShiftMod;
    }
    if (buttonCode & 8) {
        modifiers |= kbAltMod;
    }
    if (buttonCode & 16) {
        modifiers |= kbCtrlMod;
    }
    return modifiers;
}

void Queue(std::deque<Event>& out, uint16_t what, Point where, uint8_t buttons, uint8_t modifiers) {
    Event event;
    event.what = what;
    event.mouse.where = where;
    event.mouse.buttons = buttons;
    event.mouse.modifiers = modifiers;
    out.push_back(event);
}

}  // namespace

MouseTracker::MouseTracker(int doubleClickMs, int repeatDelayMs, int repeatMs)
    : doubleClickMs_(doubleClickMs), repeatDelayMs_(repeatDelayMs), repeatMs_(repeatMs) {}

void MouseTracker::Report(int buttonCode, Point where, bool release, int64_t nowMs,
                          std::deque<Event>& out) {
    if (buttonCode < 0 || where.x < 0 || where.y < 0) {
        return;
    }
    const uint8_t modifiers = ModifiersOf(buttonCode);
    // Tested first, because wheel codes use the low bits for the direction and would otherwise
    // pass for buttons. The wheel leaves held_ and pointer_ alone.
    if (buttonCode & 64) {
        const int direction = buttonCode & 3;
        // Codes 66 and 67, and wheel releases, queue nothing.
        if (direction < 2 && !release) {
            Queue(out, evMouseWheel, where, held_, modifiers);
            out.back().mouse.wheel = direction == 0 ? mwUp : mwDown;
        }
        return;
    }
    static constexpr uint8_t Buttons[] = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const uint8_t button = Buttons[buttonCode & 3];
    // Must come before the release test: code 35 is motion with low bits 3, which would otherwise
    // count as a release.
    if (buttonCode & 32) {
        // Motion within the same cell is reported only while a button is held.
        if (where != pointer_ || held_ != 0) {
            pointer_ = where;
            Queue(out, evMouseMove, where, held_, modifiers);
        }
    } else if (release || button == 0) {
        Release(button, where, modifiers, out);
    } else {
        Press(button, where, modifiers, nowMs, out);
    }
}

void MouseTracker::Tick(int64_t nowMs, std::deque<Event>& out) {
    if (held_ != 0 && nowMs >= repeatAt_) {
        Queue(out, evMouseAuto, pointer_, held_, 0);
        // Counts from now and not from the missed time, so a late call queues one event instead of
        // a burst.
        repeatAt_ = nowMs + repeatMs_;
    }
}

void MouseTracker::Press(uint8_t button, Point where, uint8_t modifiers, int64_t nowMs,
                         std::deque<Event>& out) {
    // A third quick press starts a new pair rather than making another double press.
    const bool doubleClick = button == lastButton_ && where == lastPressAt_ &&
                             nowMs - lastPressMs_ <= doubleClickMs_ && !lastWasDouble_;
    // Stored after the comparison above, which needs the previous press. With a limit of 300 ms,
    // presses at 0, 200, 400 and 600 in one cell give single, double, single, double.
    lastButton_ = button;
    lastPressAt_ = where;
    lastPressMs_ = nowMs;
    lastWasDouble_ = doubleClick;
    held_ |= button;
    pointer_ = where;
    // A further press while another button is held starts the delay again.
    repeatAt_ = nowMs + repeatDelayMs_;
    Queue(out, evMouseDown, where, held_, modifiers);
    out.back().mouse.doubleClick = doubleClick;
}

void MouseTracker::Release(uint8_t button, Point where, uint8_t modifiers, std::deque<Event>& out) {
    // The X10 form does not say which button went up: all of them.
    const uint8_t released = button != 0 ? uint8_t(held_ & button) : held_;
    if (released == 0) {
        return;
    }
    held_ = uint8_t(held_ & ~released);
    pointer_ = where;
    // The event carries the buttons that went up, whereas the other events carry those still held.
    Queue(out, evMouseUp, where, released, modifiers);
}

}  // namespace tui
