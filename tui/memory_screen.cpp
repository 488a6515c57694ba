// The memory screen's script player and inspection helpers.
#include "tui/memory_screen.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tui/program.h"

namespace tui {

namespace {

// After this many test-over answers a loop ignores them; the run is stopped to keep a faulty
// test from spinning for ever.
constexpr int MaxTestOvers = 1000;

bool InRange(KeyCode code, KeyCode first, KeyCode last) {
    return code >= first && code <= last;
}

// BIOS codes of F1 to F10 lie 0x100 apart, so the first code plus 0x900 is F10. F11 and F12 fall
// outside that run and are compared one by one.
bool IsAltKey(KeyCode code) {
    return CharForAltKey(code) != 0 || InRange(code, kbAltF1, KeyCode(kbAltF1 + 0x900)) ||
           code == kbAltF11 || code == kbAltF12 || code == kbAltBack || code == kbAltSpace ||
           code == kbAltTab;
}

bool IsCtrlKey(KeyCode code) {
    uint8_t low = uint8_t(code & 0xFF);
    // The low byte alone does not settle it: Enter, Tab and Backspace carry 13, 9 and 8 just like
    // Ctrl-M, Ctrl-I and Ctrl-H. Comparing the whole code tells them apart; low byte 3 is checked
    // against the code for 'C'.
    if (low >= 1 && low <= 26 && code == CtrlKeyFor(char('A' + low - 1))) {
        return true;
    }
    switch (code) {
        case kbCtrlLeft:
        case kbCtrlRight:
        case kbCtrlEnd:
        case kbCtrlPgDn:
        case kbCtrlHome:
        case kbCtrlPgUp:
        case kbCtrlF11:
        case kbCtrlF12:
        case kbCtrlUp:
        case kbCtrlDown:
        case kbCtrlTab:
        case kbCtrlIns:
        case kbCtrlDel:
        case kbCtrlBack:
        case kbCtrlEnter:
            return true;
        default:
            return InRange(code, kbCtrlF1, KeyCode(kbCtrlF1 + 0x900));
    }
}

bool IsShiftKey(KeyCode code) {
    return code == kbShiftTab || code == kbShiftIns || code == kbShiftDel || code == kbShiftF11 ||
           code == kbShiftF12 || InRange(code, kbShiftF1, KeyCode(kbShiftF1 + 0x900));
}

// The xterm button number of a button bit.
int ButtonCode(uint8_t buttons) {
    // One number has to stand for the whole bit set, so the middle button wins over the right one,
    // and the left button or none gives 0.
    if (buttons & mbMiddleButton) {
        return 1;
    }
    return (buttons & mbRightButton) ? 2 : 0;
}

}  // namespace

Event KeyEventFor(KeyCode code, uint8_t modifiers) {
    Event event;
    event.what = evKeyDown;
    event.keyDown.code = code;
    bool alt = IsAltKey(code);
    // The low byte of a BIOS code is its character, so 0x1E61 yields 0x61, 'a'. Alt keys get 0 so
    // that they do not pass for typed text.
    event.keyDown.charCode = alt ? 0 : uint8_t(code & 0xFF);
    event.keyDown.modifiers =
        uint8_t(modifiers | (alt ? kbAltMod : 0) | (IsCtrlKey(code) ? kbCtrlMod : 0) |
                (IsShiftKey(code) ? kbShiftMod : 0));
    return event;
}

MemoryScreen::MemoryScreen(int width, int height, ColourMode mode)
    : size_{width, height}, mode_(mode), grid_(width, height) {}

MemoryScreen& MemoryScreen::Add(Step step) {
    // size_t(-1) means that no check is running, and the step goes to the end of the script.
    if (insertAt_ != size_t(-1)) {
        // A modal run started by the check may have used the steps it added already.
        insertAt_ = std::max(insertAt_, next_);
        // The index moves on with each insertion, so chained steps keep their order: after a check
        // at index 3 they land at 4, 5 and so on. Inserting can move the vector's storage, so no
        // reference to a step may be used after it.
        steps_.insert(steps_.begin() + std::ptrdiff_t(insertAt_++), std::move(step));
    } else {
        steps_.push_back(std::move(step));
    }
    return *this;
}

MemoryScreen& MemoryScreen::Post(const Event& event) {
    return Add(Step{StepKind::Event, event, {}, 0, {}, false});
}

MemoryScreen& MemoryScreen::Press(KeyCode code, uint8_t modifiers) {
    return Post(KeyEventFor(code, modifiers));
}

MemoryScreen& MemoryScreen::TypeText(std::string_view cp437) {
    for (char c : cp437) {
        uint8_t byte = uint8_t(c);
        if (byte == '\r') {
            Press(kbEnter);
        } else if (byte == '\t') {
            Press(kbTab);
        } else {
            // The Alt code supplies the scan code in the high byte and the character fills the low
            // one. The next two lines overwrite what KeyEventFor derived from that mix, so a typed
            // byte arrives as itself and without modifiers.
            Event event = KeyEventFor(KeyCode(AltKeyFor(c) | byte));
            event.keyDown.charCode = byte;
            event.keyDown.modifiers = 0;
            Post(event);
        }
    }
    return *this;
}

MemoryScreen& MemoryScreen::Paste(std::string_view cp437) {
    Event event;
    event.what = evKeyDown;
    // The whole text travels in one key event, so a paste is a single step however long it is.
    event.keyDown.paste = std::string(cp437);
    return Post(event);
}

MemoryScreen& MemoryScreen::AddMouse(uint16_t what, int x, int y, uint8_t buttons, uint8_t wheel) {
    // A separate kind, not StepKind::Event, because RunStep must pass the report through the
    // tracker at the time it is played.
    Step step{StepKind::Mouse, {}, {}, 0, {}, false};
    step.event.what = what;
    step.event.mouse.where = Point{x, y};
    step.event.mouse.buttons = buttons;
    step.event.mouse.wheel = wheel;
    return Add(std::move(step));
}

MemoryScreen& MemoryScreen::MouseDown(int x, int y, uint8_t buttons) {
    return AddMouse(evMouseDown, x, y, buttons, mwNone);
}

MemoryScreen& MemoryScreen::MouseUp(int x, int y, uint8_t buttons) {
    return AddMouse(evMouseUp, x, y, buttons, mwNone);
}

MemoryScreen& MemoryScreen::MouseMove(int x, int y, uint8_t buttons) {
    return AddMouse(evMouseMove, x, y, buttons, mwNone);
}

MemoryScreen& MemoryScreen::Wheel(int x, int y, uint8_t direction) {
    return AddMouse(evMouseWheel, x, y, 0, direction);
}

MemoryScreen& MemoryScreen::Click(int x, int y) {
    return MouseDown(x, y).MouseUp(x, y);
}

MemoryScreen& MemoryScreen::DoubleClick(int x, int y) {
    // The presses must fall within the tracker's 400 ms. With a timeout of 50 they are 50 + 1 + 50
    // + 1 = 102 ms apart: two lead passes and two steps.
    return Click(x, y).Click(x, y);
}

void MemoryScreen::ReportMouse(const Event& event) {
    int code = ButtonCode(event.mouse.buttons);
    switch (event.what) {
        case evMouseMove:
            // Motion is the button number with 32 added, so a drag with the right button is 2 + 32
            // = 34.
            code |= 32;
            break;
        case evMouseWheel:
            code = event.mouse.wheel == mwUp ? 64 : 65;
            break;
        default:
            break;
    }
    mouse_.Report(code, event.mouse.where, event.what == evMouseUp, int64_t(now_), queued_);
}

MemoryScreen& MemoryScreen::Command(uint16_t command) {
    Event event;
    event.what = evCommand;
    event.message.command = command;
    return Post(event);
}

MemoryScreen& MemoryScreen::Resize(int width, int height) {
    return Add(Step{StepKind::Resize, {}, {}, 0, Point{width, height}, false});
}

MemoryScreen& MemoryScreen::Check(std::function<void()> check) {
    return Add(Step{StepKind::Check, {}, std::move(check), 0, {}, false});
}

MemoryScreen& MemoryScreen::Idle(int count) {
    return Add(Step{StepKind::Idle, {}, {}, count, {}, false});
}

MemoryScreen& MemoryScreen::Wait(int ms) {
    return Add(Step{StepKind::Wait, {}, {}, ms, {}, false});
}

void MemoryScreen::Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                           CursorShape shape) {
    // RowText, CellAt and Find read this grid, so after a Resize step they show the old size until
    // the program presents again.
    grid_ = grid;
    cursor_ = cursor;
    cursorVisible_ = cursorVisible;
    cursorShape_ = shape;
    ++presents_;
}

void MemoryScreen::RequestSize(int columns, int rows) {
    sizeRequests_.push_back(Point{columns, rows});
}

bool MemoryScreen::EmptyPass(Event& event, uint64_t wait) {
    // The clock moves before the tracker's tick, so a repeat that falls due in this pass is queued
    // and returned at once. False means that the pass brought no event.
    now_ += wait;
    mouse_.Tick(int64_t(now_), queued_);
    if (queued_.empty()) {
        return false;
    }
    event = queued_.front();
    queued_.pop_front();
    return true;
}

bool MemoryScreen::NextEvent(Event& event, int timeoutMs) {
    // A timeout of zero or less counts as 1 ms; otherwise the clock would stand still and a Wait
    // step would not end.
    uint64_t wait = uint64_t(timeoutMs > 0 ? timeoutMs : 1);
    // Events the tracker has queued go out before the script moves on, since one report may give
    // several.
    if (!queued_.empty()) {
        event = queued_.front();
        queued_.pop_front();
        return true;
    }
    if (next_ >= steps_.size()) {
        // The first request after the end is expected and ends the innermost loop. A second one is
        // a fault, and testing for exactly 2 records it once.
        if (++testOvers_ == 2) {
            problems_.push_back("a loop was still waiting after the script had ended");
        }
        if (testOvers_ > MaxTestOvers) {
            std::fprintf(stderr, "MemoryScreen: a loop ignores the end of the script\n");
            std::abort();
        }
        View::EndModalUnasked(cmTestOver);
        event = Event{};
        return true;
    }
    Step& step = steps_[next_];
    // The lead pass leaves next_ alone, so the step itself runs on a later call, after the loop
    // has had its idle time and painted.
    if (!step.leadDone) {
        step.leadDone = true;
        return EmptyPass(event, wait);
    }
    return RunStep(step, event, timeoutMs);
}

bool MemoryScreen::RunStep(Step& step, Event& event, int timeoutMs) {
    uint64_t wait = uint64_t(timeoutMs > 0 ? timeoutMs : 1);
    switch (step.kind) {
        case StepKind::Event:
            ++next_;
            ++now_;
            event = step.event;
            return true;
        case StepKind::Mouse:
            ++next_;
            ++now_;
            ReportMouse(step.event);
            // Fetches the first event the tracker made of the report. If it made none, this call
            // goes on to the next step's lead pass.
            return NextEvent(event, timeoutMs);
        case StepKind::Resize:
            ++next_;
            size_ = step.size;
            event = Event{};
            event.what = evBroadcast;
            event.message.command = cmScreenResized;
            return true;
        case StepKind::Check: {
            // Advance before the callback: a modal loop started by the check calls NextEvent again
            // and would otherwise meet this same check.
            ++next_;
            // The step may add steps, which moves the vector: keep the callback.
            std::function<void()> check = std::move(step.check);
            size_t savedInsert = insertAt_;
            insertAt_ = next_;
            check();
            // Checks can nest through such a modal loop, so the outer check's insertion point is
            // put back instead of being cleared.
            insertAt_ = savedInsert;
            break;
        }
        case StepKind::Idle:
            // Counts down in the stored step. Idle(3) takes three passes here besides the lead
            // pass; zero or less still takes one.
            if (--step.amount <= 0) {
                ++next_;
            }
            break;
        case StepKind::Wait:
            // Whole timeouts are subtracted, so the wait can overshoot: Wait(120) with a timeout
            // of 50 goes 70, 20, -30 and ends after 150 ms, the lead pass not counted.
            step.amount -= int(wait);
            if (step.amount <= 0) {
                ++next_;
            }
            break;
    }
    return EmptyPass(event, wait);
}

std::string MemoryScreen::RowText(int y) const {
    std::string text;
    if (y < 0 || y >= grid_.Height()) {
        return text;
    }
    for (int x = 0; x < grid_.Width(); ++x) {
        // One byte per cell, so an index into the string is also the column; Find relies on this.
        text.push_back(char(grid_.At(x, y).ch));
    }
    return text;
}

Cell MemoryScreen::CellAt(int x, int y) const {
    return grid_.Inside(x, y) ? grid_.At(x, y) : Cell{};
}

std::optional<Point> MemoryScreen::Find(std::string_view text) const {
    std::string wanted;
    for (char c : text) {
        if (c != '~') {
            wanted.push_back(c);
        }
    }
    // Rows are searched one at a time from the top, so text that runs over a row's end is not
    // found.
    for (int y = 0; y < grid_.Height(); ++y) {
        size_t at = RowText(y).find(wanted);
        if (at != std::string::npos) {
            return Point{int(at), y};
        }
    }
    return std::nullopt;
}

std::string MemoryScreen::Verdict() const {
    std::string verdict;
    for (const std::string& problem : problems_) {
        verdict += problem + "\n";
    }
    // Counts the steps from next_ on, including those added by checks: with 10 steps and next_ at
    // 7, it reports 3.
    if (next_ < steps_.size()) {
        verdict += std::to_string(steps_.size() - next_) + " script steps were never reached\n";
    }
    return verdict;
}

}  // namespace tui
