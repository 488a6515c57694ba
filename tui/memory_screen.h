// A screen in memory for tests: it keeps the last presented grid and plays a script of events
// and checks, in order, from inside whichever modal loop asks for the next event.
//
//   MemoryScreen screen(80, 25);
//   Program program(screen);
//   screen.Press(kbF10).Check([&] { EXPECT_EQ(screen.RowText(0).substr(0, 7), "  Datei"); })
//         .Press(kbEsc).Press(kbAltX);
//   program.Run();
//   EXPECT_EQ(screen.Verdict(), "");
//
// When the script has run out, the innermost loop is ended with cmTestOver, without asking its
// views; a loop that asks again after that is a fault reported by Verdict().
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tui/mouse_tracker.h"
#include "tui/screen.h"

namespace tui {

// The result of a modal run that the end of the script ended.
enum : uint16_t { cmTestOver = 0x7F81 };

class MemoryScreen : public Screen {
public:
    explicit MemoryScreen(int width = 80, int height = 25, ColourMode mode = ColourMode::Colour);

    // Script steps; each returns the screen for chaining. Every step is preceded by one empty
    // pass (idle work runs and the screen is painted before a check). Steps added while a
    // check runs come right after that check, so a check can start a modal run (a dialog, a
    // message box) and script it.
    MemoryScreen& Post(const Event& event);
    // A key with the modifiers the code implies (Alt for Alt keys, Ctrl for Ctrl letters,
    // Shift for Shift-Tab and Shift function keys) plus the given ones.
    MemoryScreen& Press(KeyCode code, uint8_t modifiers = 0);
    // Each byte as a typed code page 437 character.
    MemoryScreen& TypeText(std::string_view cp437);
    MemoryScreen& Paste(std::string_view cp437);
    MemoryScreen& MouseDown(int x, int y, uint8_t buttons = mbLeftButton);
    MemoryScreen& MouseUp(int x, int y, uint8_t buttons = mbLeftButton);
    MemoryScreen& MouseMove(int x, int y, uint8_t buttons = mbLeftButton);
    MemoryScreen& Wheel(int x, int y, uint8_t direction);
    // Mouse steps go through the same tracker as a terminal's reports: two presses at one
    // place within 400 ms make a double press (Wait between clicks that must stay single),
    // and a button held for 400 ms repeats as evMouseAuto every 50 ms of waiting.
    MemoryScreen& Click(int x, int y);
    MemoryScreen& DoubleClick(int x, int y);
    MemoryScreen& Command(uint16_t command);
    // Changes the size and sends cmScreenResized.
    MemoryScreen& Resize(int width, int height);
    MemoryScreen& Check(std::function<void()> check);
    // count further empty passes.
    MemoryScreen& Idle(int count = 1);
    // Empty passes until the clock has advanced by ms.
    MemoryScreen& Wait(int ms);

    // The last presented screen.
    std::string RowText(int y) const;
    Cell CellAt(int x, int y) const;
    // Where the text first appears (tildes in it are ignored, so "O~k~" finds "Ok").
    std::optional<Point> Find(std::string_view text) const;
    Point CursorPosition() const { return cursor_; }
    bool CursorVisible() const { return cursorVisible_; }
    CursorShape ShownCursorShape() const { return cursorShape_; }
    const CellGrid& Grid() const { return grid_; }
    int Presents() const { return presents_; }
    int Beeps() const { return beeps_; }
    const std::vector<Point>& SizeRequests() const { return sizeRequests_; }
    bool ScriptDone() const { return next_ >= steps_.size(); }
    // Empty when the run went as scripted; otherwise what went wrong (steps left over, loops
    // still waiting after the script ran out, a step that never got its passes).
    std::string Verdict() const;
    void SetColours(ColourMode mode) { mode_ = mode; }

    Point Size() const override { return size_; }
    ColourMode Colours() const override { return mode_; }
    void Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                 CursorShape shape) override;
    bool NextEvent(Event& event, int timeoutMs) override;
    void Beep() override { ++beeps_; }
    void RequestSize(int columns, int rows) override;
    void Suspend() override { ++suspends_; }
    void Resume() override {}
    int Suspends() const { return suspends_; }
    uint64_t NowMs() const override { return now_; }

private:
    enum class StepKind { Event, Mouse, Check, Idle, Wait, Resize };
    struct Step {
        StepKind kind;
        Event event;
        std::function<void()> check;
        int amount = 0;
        Point size;
        bool leadDone = false;
    };
    MemoryScreen& Add(Step step);
    MemoryScreen& AddMouse(uint16_t what, int x, int y, uint8_t buttons, uint8_t wheel);
    bool RunStep(Step& step, Event& event, int timeoutMs);
    void ReportMouse(const Event& event);
    bool EmptyPass(Event& event, uint64_t wait);

    Point size_;
    ColourMode mode_;
    CellGrid grid_;
    Point cursor_;
    bool cursorVisible_ = false;
    CursorShape cursorShape_ = CursorShape::Normal;
    int presents_ = 0;
    int beeps_ = 0;
    int suspends_ = 0;
    std::vector<Point> sizeRequests_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    // Where steps are added: the end, or right after the check that is running.
    size_t insertAt_ = size_t(-1);
    uint64_t now_ = 1000000;
    int testOvers_ = 0;
    int emptyRun_ = 0;
    std::vector<std::string> problems_;
    MouseTracker mouse_{400, 400, 50};
    std::deque<Event> queued_;
};

// The key event the BIOS code stands for, as a terminal would report it.
Event KeyEventFor(KeyCode code, uint8_t modifiers = 0);

}  // namespace tui
