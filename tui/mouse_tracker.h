// Mouse reports to mouse events: which buttons are down, double presses, drags and the
// auto-repeat of a held button. Pure: every call takes the time in milliseconds.
#pragma once

#include <cstdint>
#include <deque>

#include "tui/event.h"

namespace tui {

class MouseTracker {
public:
    MouseTracker(int doubleClickMs, int repeatDelayMs, int repeatMs);

    // One report in the xterm button encoding (0 left, 1 middle, 2 right, 3 release in X10;
    // +4 Shift, +8 Alt, +16 Ctrl, +32 motion, +64 wheel: 64 up, 65 down), at a 0-based cell.
    // `release` is the SGR release form, which names its button. Queues the events it means.
    void Report(int buttonCode, Point where, bool release, int64_t nowMs, std::deque<Event>& out);
    // Queues evMouseAuto while a button is held and its repeat time has come.
    void Tick(int64_t nowMs, std::deque<Event>& out);
    // When Tick repeats next, -1 when no button is held.
    int64_t Deadline() const { return held_ != 0 ? repeatAt_ : -1; }

private:
    void Press(uint8_t button, Point where, uint8_t modifiers, int64_t nowMs,
               std::deque<Event>& out);
    void Release(uint8_t button, Point where, uint8_t modifiers, std::deque<Event>& out);

    int doubleClickMs_;
    int repeatDelayMs_;
    int repeatMs_;
    uint8_t held_ = 0;
    Point pointer_;
    int64_t repeatAt_ = 0;
    uint8_t lastButton_ = 0;
    Point lastPressAt_;
    int64_t lastPressMs_ = 0;
    bool lastWasDouble_ = false;
};

}  // namespace tui
