// The program: empty passes, the status line, resizing and the too-small notice.
#include "tui/program.h"

#include <gtest/gtest.h>

#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/status_line.h"
#include "tui/window.h"

namespace tui {
namespace {

// Counts the empty passes its HandleEvent gets and quits after a number of them.
class CountingProgram : public Program {
public:
    using Program::Program;
    void HandleEvent(Event& event) override {
        if (event.what == evNothing) {
            ++emptyPasses;
        }
        Program::HandleEvent(event);
    }
    void Idle() override {
        ++idles;
        Program::Idle();
    }
    int emptyPasses = 0;
    int idles = 0;
};

TEST(ProgramTest, EmptyPassesReachHandleEventAndIdle) {
    MemoryScreen screen;
    CountingProgram program(screen);
    screen.Idle(3).Command(cmQuit);
    program.Run();
    EXPECT_GE(program.emptyPasses, 4);
    EXPECT_EQ(program.idles, program.emptyPasses);
    EXPECT_EQ(screen.Verdict(), "");
}

std::unique_ptr<StatusLine> MakeStatusLine() {
    return std::make_unique<StatusLine>(
        Rect(0, 24, 80, 25),
        std::vector<StatusDef>{
            {0, 0xFFFF, {{"~F1~ Hilfe", kbF1, cmHelp}, {"~Alt-X~ Ende", AltKeyFor('X'), cmQuit}}}});
}

TEST(ProgramTest, StatusLineTurnsKeysIntoCommandsBeforeAnyView) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    screen.Check([&] {
        EXPECT_EQ(screen.RowText(24).substr(0, 21), " F1 Hilfe  Alt-X Ende");
        EXPECT_EQ(screen.CellAt(1, 24).attr, 0x74);
        EXPECT_EQ(screen.CellAt(4, 24).attr, 0x70);
    });
    screen.Press(AltKeyFor('X'));
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, DisabledCommandsKeyIsDead) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    View::DisableCommand(cmQuit);
    screen.Press(AltKeyFor('X')).Check([&] {
        EXPECT_EQ(screen.CellAt(11, 24).attr, 0x78);
        View::EnableCommand(cmQuit);
    });
    screen.Click(12, 24);
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, ResizeLaysOutAgainAndZoomedWindowsFollow) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    Window* zoomed = program.InsertWindow(std::make_unique<Window>(Rect(0, 0, 20, 10), "z"));
    zoomed->Zoom();
    auto dialogLike = std::make_unique<Window>(Rect(10, 18, 40, 24), "d");
    dialogLike->SetGrowMode(0);
    Window* fixed = program.InsertWindow(std::move(dialogLike));
    screen.Resize(100, 50).Check([&] {
        EXPECT_EQ(program.GetDesktop()->GetBounds(), Rect(0, 0, 100, 49));
        EXPECT_EQ(program.GetStatusLine()->GetBounds(), Rect(0, 49, 100, 50));
        EXPECT_EQ(zoomed->GetBounds(), Rect(0, 0, 100, 49));
        EXPECT_EQ(screen.RowText(49).substr(0, 9), " F1 Hilfe");
    });
    screen.Resize(80, 25).Check([&] {
        EXPECT_EQ(zoomed->GetBounds(), Rect(0, 0, 80, 24));
        EXPECT_EQ(fixed->GetBounds(), Rect(10, 18, 40, 24));
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, TooSmallScreenShowsOnlyTheNotice) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    Window* window = program.InsertWindow(std::make_unique<Window>(Rect(5, 5, 40, 20), "w"));
    screen.Resize(60, 20).Check([&] {
        EXPECT_EQ(screen.RowText(0).substr(0, 33), "Terminal too small: 80x25 needed ");
        EXPECT_EQ(screen.RowText(19), std::string(60, ' '));
        EXPECT_EQ(window->GetBounds(), Rect(5, 5, 40, 20));
    });
    screen.Resize(80, 25).Check([&] {
        EXPECT_EQ(screen.RowText(24).substr(0, 9), " F1 Hilfe");
        EXPECT_EQ(window->GetBounds(), Rect(5, 5, 40, 20));
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, CtrlZSuspendsAndPaintsAgain) {
    MemoryScreen screen;
    Program program(screen);
    int presents = 0;
    screen.Check([&] { presents = screen.Presents(); });
    screen.Press(CtrlKeyFor('Z')).Check([&] {
        EXPECT_EQ(screen.Suspends(), 1);
        EXPECT_GT(screen.Presents(), presents);
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, ScriptEndingWhileNestedLoopsWaitIsReported) {
    MemoryScreen screen;
    Program program(screen);
    screen.Check([&] {
        // A dialog run from inside the program's loop that nobody closes.
        program.ExecuteDialog(std::make_unique<Window>(Rect(0, 0, 30, 10), "w"));
    });
    program.Run();
    EXPECT_NE(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
