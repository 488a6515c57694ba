// Windows moved, resized, zoomed and closed by mouse and keyboard; next window; dialogs'
// default button; the text cursor; mouse auto-repeat and double presses.
#include "tui/window.h"

#include <gtest/gtest.h>

#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

// One scripted way of handling a window that starts at (10, 5, 40, 15), and the bounds it must end
// with.
struct DragCase {
    const char* name;
    std::function<void(MemoryScreen&)> script;
    Rect expected;
};

TEST(WindowTest, MovesAndResizesByKeyboardAndMouse) {
    const DragCase cases[] = {
        {"keys move, Shift+keys resize",
         [](MemoryScreen& s) {
             // The arrows move the window to (12, 6, 42, 16); with Shift they move only the lower
             // right corner, to (41, 17).
             s.Command(cmResize).Press(kbRight).Press(kbRight).Press(kbDown);
             s.Press(kbLeft, kbShiftMod).Press(kbDown, kbShiftMod).Press(kbEnter);
         },
         Rect(12, 6, 41, 17)},
        {"Esc puts it back",
         [](MemoryScreen& s) { s.Command(cmResize).Press(kbRight).Press(kbEsc); },
         Rect(10, 5, 40, 15)},
        {"title dragged",
         [](MemoryScreen& s) { s.MouseDown(20, 5).MouseMove(25, 8).MouseUp(25, 8); },
         Rect(15, 8, 45, 18)},
        {"corner dragged",
         [](MemoryScreen& s) { s.MouseDown(39, 14).MouseMove(44, 17).MouseUp(44, 17); },
         Rect(10, 5, 45, 18)},
        {"not smaller than the minimum",
         [](MemoryScreen& s) { s.MouseDown(39, 14).MouseMove(12, 6).MouseUp(12, 6); },
         Rect(10, 5, 26, 11)},
        {"zoom icon", [](MemoryScreen& s) { s.Click(36, 5); }, Rect(0, 0, 80, 25)},
        {"zoom twice", [](MemoryScreen& s) { s.Click(36, 5).Wait(500).Click(76, 0); },
         Rect(10, 5, 40, 15)},
        {"double press on the title", [](MemoryScreen& s) { s.DoubleClick(20, 5); },
         Rect(0, 0, 80, 25)},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own screen and program, so no bounds carry over. The screen comes
        // first because the program is built on it and must be destroyed before it.
        MemoryScreen screen;
        Program program(screen);
        Window* window = program.InsertWindow(std::make_unique<Window>(Rect(10, 5, 40, 15), "w"));
        // The script is only queued here; Run plays it.
        c.script(screen);
        program.Run();
        EXPECT_EQ(window->GetBounds(), c.expected);
        // Enter, Esc and the release of the button must all end the drag state.
        EXPECT_FALSE(window->GetState(sfDragging));
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// A window made as big as the desktop (the setup program's editor windows) has nothing to go
// back to: zooming it keeps its bounds instead of shrinking it to the smallest window.
TEST(WindowTest, ZoomingAWindowThatFillsTheDesktopKeepsIt) {
    MemoryScreen screen;
    Program program(screen);
    const Rect whole = program.GetDesktop()->GetExtent();
    Window* window = program.InsertWindow(std::make_unique<Window>(whole, "w"));
    // The first zoom has no smaller bounds to return to. Shift+Left then takes one column off, and
    // these bounds are remembered: the next zoom fills the desktop, and the one after it goes back
    // to the narrower window.
    screen.Command(cmZoom)
        .Check([&] { EXPECT_EQ(window->GetBounds(), whole); })
        .Command(cmResize)
        .Press(kbLeft, kbShiftMod)
        .Press(kbEnter)
        .Command(cmZoom)
        .Check([&] { EXPECT_EQ(window->GetBounds(), whole); })
        .Command(cmZoom)
        .Check([&] { EXPECT_EQ(window->GetBounds(), Rect(0, 0, whole.b.x - 1, whole.b.y)); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// The character in the window's top left corner tells the two frames apart. It must change between
// cmResize and Enter, and change back afterwards.
TEST(WindowTest, FrameIsSingleWhileDragged) {
    MemoryScreen screen;
    Program program(screen);
    program.InsertWindow(std::make_unique<Window>(Rect(10, 5, 40, 15), "w"));
    screen.Check([&] { EXPECT_EQ(screen.CellAt(10, 5).ch, 0xC9); });
    screen.Command(cmResize).Check([&] { EXPECT_EQ(screen.CellAt(10, 5).ch, 0xDA); });
    screen.Press(kbEnter).Check([&] { EXPECT_EQ(screen.CellAt(10, 5).ch, 0xC9); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(WindowTest, CloseIconAndCloseCommandCloseTheTopWindow) {
    MemoryScreen screen;
    Program program(screen);
    Window* back = program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 30, 10), "a"));
    Window* middle = program.InsertWindow(std::make_unique<Window>(Rect(5, 5, 35, 15), "b"));
    program.InsertWindow(std::make_unique<Window>(Rect(10, 10, 40, 20), "c"));
    Desktop* desktop = program.GetDesktop();
    // The close icon sits three columns from the window's left edge, here 10 + 3.
    screen.Click(13, 10).Check([&] {
        // Two windows and one child of the desktop's own; that child is the 1 left when all
        // windows are gone.
        EXPECT_EQ(desktop->ChildCount(), 3u);
        EXPECT_EQ(desktop->Current(), middle);
    });
    screen.Command(cmClose).Check([&] {
        EXPECT_EQ(desktop->Current(), back);
        EXPECT_TRUE(back->GetState(sfActive));
    });
    screen.Command(cmClose).Check([&] {
        EXPECT_EQ(desktop->ChildCount(), 1u);
        // With no window left to close, the command itself is switched off.
        EXPECT_FALSE(View::CommandEnabled(cmClose));
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// The windows lie c, b, a from front to back. cmNext visits them in that order and returns to c;
// cmPrev goes the other way, so from c it reaches a.
TEST(WindowTest, NextWindowCyclesThroughAll) {
    MemoryScreen screen;
    Program program(screen);
    Window* a = program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 30, 10), "a"));
    Window* b = program.InsertWindow(std::make_unique<Window>(Rect(5, 5, 35, 15), "b"));
    Window* c = program.InsertWindow(std::make_unique<Window>(Rect(10, 10, 40, 20), "c"));
    Desktop* desktop = program.GetDesktop();
    screen.Command(cmNext).Check([&] { EXPECT_EQ(desktop->Current(), b); });
    screen.Command(cmNext).Check([&] { EXPECT_EQ(desktop->Current(), a); });
    screen.Command(cmNext).Check([&] {
        EXPECT_EQ(desktop->Current(), c);
        EXPECT_EQ(desktop->Last(), c);
    });
    screen.Command(cmPrev).Check([&] { EXPECT_EQ(desktop->Current(), a); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// Answers the dialog's cmDefault broadcast by sending cmOK, as a default button does.
class DefaultAnswer : public View {
public:
    // Broadcasts must be added to the mask, or cmDefault would not arrive here.
    DefaultAnswer() : View(Rect(1, 1, 2, 2)) { eventMask_ |= evBroadcast; }
    void HandleEvent(Event& event) override {
        if (event.what == evBroadcast && event.message.command == cmDefault) {
            Event ok;
            ok.what = evCommand;
            ok.message.command = cmOK;
            // The command is queued and handled as an event of its own, after the broadcast is
            // finished. Clearing the broadcast marks it as answered.
            PutEvent(ok);
            ClearEvent(event);
        }
    }
};

// The outer dialog opens the inner one from within its own event loop. Enter has to end only the
// inner with cmOK, and Esc afterwards only the outer with cmCancel.
TEST(WindowTest, EnterInADialogPressesTheDefaultButtonAndNestedRunsEnd) {
    MemoryScreen screen;
    Program program(screen);
    uint16_t inner = 0;
    // Queued before the outer dialog exists, this runs once that dialog's loop plays the script.
    screen.Check([&] {
        auto box = std::make_unique<Dialog>(Rect(20, 5, 50, 12), "inner");
        box->Insert(std::make_unique<DefaultAnswer>());
        // Steps added while a step runs are played before those already waiting; otherwise the Esc
        // below would reach the inner dialog first. The title of 7 cells in a width of 30 starts
        // at 20 + 11 = 31.
        screen.Check([&] { EXPECT_EQ(screen.RowText(5).substr(31, 7), " inner "); });
        screen.Press(kbEnter);
        // Returns only when the inner dialog has ended, so the outer loop stands still until then.
        inner = program.ExecuteDialog(std::move(box));
    });
    screen.Press(kbEsc);
    auto outer = std::make_unique<Dialog>(Rect(0, 0, 60, 20), "outer");
    EXPECT_EQ(program.ExecuteDialog(std::move(outer)), cmCancel);
    EXPECT_EQ(inner, cmOK);
    EXPECT_EQ(screen.Verdict(), "");
}

class CursorView : public View {
public:
    CursorView() : View(Rect(2, 3, 20, 4)) {
        // Only a selectable view can get the focus, and the cursor shown is that of the focused
        // view.
        options_ |= ofSelectable;
        SetCursor(4, 0);
        ShowCursor();
    }
};

TEST(WindowTest, CursorOfTheFocusedViewIsShownWhereItIs) {
    MemoryScreen screen;
    Program program(screen);
    auto window = std::make_unique<Window>(Rect(10, 5, 40, 15), "w");
    View* view = window->Insert(std::make_unique<CursorView>());
    program.InsertWindow(std::move(window));
    screen.Check([&] {
        EXPECT_TRUE(screen.CursorVisible());
        // The window's corner, the view's place in it and the cursor's place in the view add up:
        // 10 + 2 + 4 = 16 and 5 + 3 + 0 = 8.
        EXPECT_EQ(screen.CursorPosition(), (Point{16, 8}));
        EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Normal);
        // The new shape is checked in a step of its own, after the program has had a turn to
        // update the screen.
        view->BlockCursor();
    });
    screen.Check([&] {
        EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Block);
        view->NormalCursor();
    });
    screen.Check([&] { EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Normal); });
    // Another window in front takes the focus and covers the place.
    screen.Check(
        [&] { program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 30, 12), "front")); });
    screen.Check([&] { EXPECT_FALSE(screen.CursorVisible()); });
    // Brings the first window back to the front, and its view gets both focus and cursor again.
    // Hiding the cursor then works although the view keeps the focus.
    screen.Command(cmNext).Check([&] {
        EXPECT_TRUE(screen.CursorVisible());
        view->HideCursor();
    });
    screen.Check([&] { EXPECT_FALSE(screen.CursorVisible()); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// Counts the auto-repeats while its button is held, and double presses.
class HoldView : public View {
public:
    HoldView() : View(Rect(0, 0, 10, 5)) {}
    void HandleEvent(Event& event) override {
        if (event.what != evMouseDown) {
            return;
        }
        // Read before the loop, because MouseEvent overwrites the event.
        doubles += event.mouse.doubleClick ? 1 : 0;
        // Each repeat makes one turn; the release ends the loop.
        while (MouseEvent(event, evMouseAuto)) {
            ++repeats;
        }
        ClearEvent(event);
    }
    int repeats = 0;
    int doubles = 0;
};

TEST(WindowTest, HeldButtonRepeatsAndQuickSecondPressIsDouble) {
    MemoryScreen screen;
    Program program(screen);
    auto* view = static_cast<HoldView*>(program.GetDesktop()->Insert(std::make_unique<HoldView>()));
    screen.MouseDown(3, 3).Wait(1000).MouseUp(3, 3);
    screen.Check([&] {
        // A range leaves room for the timing of the first repeat and the rate.
        EXPECT_GE(view->repeats, 10);
        EXPECT_LE(view->repeats, 16);
        EXPECT_EQ(view->doubles, 0);
    });
    // The wait keeps the first of these presses from pairing with the earlier one on the same
    // cell, so just the second counts as double.
    screen.Wait(1000).DoubleClick(3, 3).Check([&] { EXPECT_EQ(view->doubles, 1); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
