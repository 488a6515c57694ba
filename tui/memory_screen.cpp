// The memory screen's script player and inspection helpers.
#include "tui/memory_screen.h"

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

bool IsAltKey(KeyCode code) {
    return CharForAltKey(code) != 0 || InRange(code, kbAltF1, KeyCode(kbAltF1 + 0x900)) ||
           code == kbAltF11 || code == kbAltF12 || code == kbAltBack || code == kbAltSpace ||
           code == kbAltTab;
}

bool IsCtrlKey(KeyCode code) {
    uint8_t low = uint8_t(code & 0xFF);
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

Event MouseEventAt(uint16_t what, int x, int y, uint8_t buttons) {
    Event event;
    event.what = what;
    event.mouse.where = Point{x, y};
    event.mouse.buttons = buttons;
    return event;
}

}  // namespace

Event KeyEventFor(KeyCode code, uint8_t modifiers) {
    Event event;
    event.what = evKeyDown;
    event.keyDown.code = code;
    bool alt = IsAltKey(code);
    event.keyDown.charCode = alt ? 0 : uint8_t(code & 0xFF);
    event.keyDown.modifiers =
        uint8_t(modifiers | (alt ? kbAltMod : 0) | (IsCtrlKey(code) ? kbCtrlMod : 0) |
                (IsShiftKey(code) ? kbShiftMod : 0));
    return event;
}

MemoryScreen::MemoryScreen(int width, int height, ColourMode mode)
    : size_{width, height}, mode_(mode), grid_(width, height) {}

MemoryScreen& MemoryScreen::Add(Step step) {
    steps_.push_back(std::move(step));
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
    event.keyDown.paste = std::string(cp437);
    return Post(event);
}

MemoryScreen& MemoryScreen::MouseDown(int x, int y, uint8_t buttons) {
    return Post(MouseEventAt(evMouseDown, x, y, buttons));
}

MemoryScreen& MemoryScreen::MouseUp(int x, int y, uint8_t buttons) {
    return Post(MouseEventAt(evMouseUp, x, y, buttons));
}

MemoryScreen& MemoryScreen::MouseMove(int x, int y, uint8_t buttons) {
    return Post(MouseEventAt(evMouseMove, x, y, buttons));
}

MemoryScreen& MemoryScreen::Wheel(int x, int y, uint8_t direction) {
    Event event = MouseEventAt(evMouseWheel, x, y, 0);
    event.mouse.wheel = direction;
    return Post(event);
}

MemoryScreen& MemoryScreen::Click(int x, int y) {
    return MouseDown(x, y).MouseUp(x, y);
}

MemoryScreen& MemoryScreen::DoubleClick(int x, int y) {
    Click(x, y);
    Event second = MouseEventAt(evMouseDown, x, y, mbLeftButton);
    second.mouse.doubleClick = true;
    return Post(second).MouseUp(x, y);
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

void MemoryScreen::Present(const CellGrid& grid, Point cursor, bool cursorVisible) {
    grid_ = grid;
    cursor_ = cursor;
    cursorVisible_ = cursorVisible;
    ++presents_;
}

void MemoryScreen::RequestSize(int columns, int rows) {
    sizeRequests_.push_back(Point{columns, rows});
}

bool MemoryScreen::NextEvent(Event& event, int timeoutMs) {
    uint64_t wait = uint64_t(timeoutMs > 0 ? timeoutMs : 1);
    if (next_ >= steps_.size()) {
        if (++testOvers_ == 2) {
            problems_.push_back("a loop was still waiting after the script had ended");
        }
        if (testOvers_ > MaxTestOvers) {
            std::fprintf(stderr, "MemoryScreen: a loop ignores the end of the script\n");
            std::abort();
        }
        event = Event{};
        event.what = evCommand;
        event.message.command = cmTestOver;
        return true;
    }
    Step& step = steps_[next_];
    if (!step.leadDone) {
        step.leadDone = true;
        now_ += wait;
        return false;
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
        case StepKind::Resize:
            ++next_;
            size_ = step.size;
            event = Event{};
            event.what = evBroadcast;
            event.message.command = cmScreenResized;
            return true;
        case StepKind::Check: {
            ++next_;
            // The step may add steps, which moves the vector: keep the callback.
            std::function<void()> check = std::move(step.check);
            check();
            break;
        }
        case StepKind::Idle:
            if (--step.amount <= 0) {
                ++next_;
            }
            break;
        case StepKind::Wait:
            step.amount -= int(wait);
            if (step.amount <= 0) {
                ++next_;
            }
            break;
    }
    now_ += wait;
    return false;
}

std::string MemoryScreen::RowText(int y) const {
    std::string text;
    if (y < 0 || y >= grid_.Height()) {
        return text;
    }
    for (int x = 0; x < grid_.Width(); ++x) {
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
    if (next_ < steps_.size()) {
        verdict += std::to_string(steps_.size() - next_) + " script steps were never reached\n";
    }
    return verdict;
}

}  // namespace tui
