// The program: empty passes, the status line, resizing and the too-small notice.
#include "tui/program.h"

#include <gtest/gtest.h>

#include <vector>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/keys.h"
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
    // The script asks for three idle passes before cmQuit. The test sets only a lower bound of
    // four on the empty passes, but the number of Idle calls must match them exactly.
    screen.Idle(3).Command(cmQuit);
    program.Run();
    EXPECT_GE(program.emptyPasses, 4);
    EXPECT_EQ(program.idles, program.emptyPasses);
    EXPECT_EQ(screen.Verdict(), "");
}

std::unique_ptr<StatusLine> MakeStatusLine() {
    // The one definition spans contexts 0 to 0xFFFF, so both items show whatever has the focus.
    // Rect ends are exclusive: this is row 24 alone, the last of a 25-row screen.
    return std::make_unique<StatusLine>(
        Rect(0, 24, 80, 25),
        std::vector<StatusDef>{
            {0, 0xFFFF, {{"~F1~ Hilfe", kbF1, cmHelp}, {"~Alt-X~ Ende", AltKeyFor('X'), cmQuit}}}});
}

TEST(ProgramTest, StatusLineTurnsKeysIntoCommandsBeforeAnyView) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    // The lambda is only queued here. It runs within Run() when the script reaches it, so whatever
    // it captures by reference must live until then.
    screen.Check([&] {
        // Each item has a blank on either side: F1 Hilfe takes columns 1 to 8 and Alt-X Ende
        // columns 11 to 20.
        EXPECT_EQ(screen.RowText(24).substr(0, 21), " F1 Hilfe  Alt-X Ende");
        EXPECT_EQ(screen.CellAt(1, 24).attr, 0x74);
        EXPECT_EQ(screen.CellAt(4, 24).attr, 0x70);
    });
    screen.Press(AltKeyFor('X'));
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// Records the commands it handles and the keys that reach it.
class ContextControl : public View {
public:
    ContextControl(uint16_t context, std::vector<uint16_t>& seen)
        : View(Rect(1, 1, 10, 2)), seen_(seen) {
        options_ |= ofSelectable;
        helpCtx_ = context;
    }
    void HandleEvent(Event& event) override {
        if (event.what == evCommand) {
            // Commands and key codes go into one list in order of arrival, so a test can tell a
            // key that became a command from one that came through unchanged.
            seen_.push_back(event.message.command);
        } else if (event.what == evKeyDown) {
            seen_.push_back(event.keyDown.code);
        }
        ClearEvent(event);
    }

private:
    std::vector<uint16_t>& seen_;
};

TEST(ProgramTest, StatusLineShowsAndBindsTheItemsOfTheFocusedContextsRange) {
    struct Case {
        uint16_t context;
        const char* row;
        std::vector<uint16_t> seen;  // after F1, F2
    };
    // The ranges below are 0 to 99 and 100 to 0xFFFF, so 99 and 100 test both sides of the
    // boundary. The key shown on the line arrives as its command and the other one as a plain key:
    // context 99 turns F1 into cmHelp and leaves F2 as kbF2.
    const Case cases[] = {
        {0, " F1 Hilfe ", {cmHelp, kbF2}},
        {99, " F1 Hilfe ", {cmHelp, kbF2}},
        {100, " F2 Save  ", {kbF1, cmSave}},
        {20014, " F2 Save  ", {kbF1, cmSave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        MemoryScreen screen;
        Program program(screen);
        program.SetStatusLine(std::make_unique<StatusLine>(
            Rect(0, 24, 80, 25),
            std::vector<StatusDef>{{0, 99, {{"~F1~ Hilfe", kbF1, cmHelp}}},
                                   {100, 0xFFFF, {{"~F2~ Save", kbF2, cmSave}}}}));
        std::vector<uint16_t> seen;
        auto window = std::make_unique<Window>(Rect(0, 0, 30, 10), "w");
        window->Insert(std::make_unique<ContextControl>(c.context, seen));
        program.InsertWindow(std::move(window));
        screen.Check([&] { EXPECT_EQ(screen.RowText(24).substr(0, 10), c.row); });
        screen.Press(kbF1).Press(kbF2);
        program.Run();
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST(ProgramTest, DisabledCommandsKeyIsDead) {
    MemoryScreen screen;
    Program program(screen);
    program.SetStatusLine(MakeStatusLine());
    // The set of enabled commands belongs to the View class and not to one program, so a test that
    // changes it has to put it back.
    View::DisableCommand(cmQuit);
    screen.Press(AltKeyFor('X')).Check([&] {
        // Column 11 is the A of Alt-X, drawn in dark grey on grey while its command is disabled.
        EXPECT_EQ(screen.CellAt(11, 24).attr, 0x78);
        // Enabled again only after the key had its chance: the click that follows, inside Alt-X
        // Ende, must find the command working.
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
    // Too small both ways. The window's bounds must not shrink while the notice stands, or its old
    // size would be lost for the later layout.
    screen.Resize(60, 20).Check([&] {
        EXPECT_EQ(screen.RowText(0).substr(0, 33), "Terminal too small: 80x24 needed ");
        EXPECT_EQ(screen.RowText(19), std::string(60, ' '));
        EXPECT_EQ(window->GetBounds(), Rect(5, 5, 40, 20));
    });
    screen.Resize(80, 23).Check(
        [&] { EXPECT_EQ(screen.RowText(0).substr(0, 33), "Terminal too small: 80x24 needed "); });
    // 24 rows are enough: the usual size of a terminal and of an ssh session.
    screen.Resize(80, 24).Check([&] {
        EXPECT_EQ(screen.RowText(23).substr(0, 9), " F1 Hilfe");
        // Laid out again from the 25 rows it had before the notice, one row shorter now.
        EXPECT_EQ(window->GetBounds(), Rect(5, 5, 40, 19));
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST(ProgramTest, AltXAndCtrlCEndTheProgramFromTheNotice) {
    for (const KeyCode key : {AltKeyFor('x'), CtrlKeyFor('C')}) {
        SCOPED_TRACE(key);
        // One column short of 80 and four rows short of 24, so the notice is up from the start.
        MemoryScreen screen(79, 20);
        Program program(screen);
        program.SetStatusLine(MakeStatusLine());
        // Other keys do nothing while the notice stands.
        screen.Press(kbEnter).Press(AltKeyFor('f')).Check([&] {
            EXPECT_EQ(screen.RowText(0).substr(0, 32), "Terminal too small: 80x24 needed");
        });
        screen.Press(key);
        program.Run();
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// Places its cursor and asks for a repaint from inside Draw, as views that work out their
// cursor while drawing do.
class DrawTimeCursor : public View {
public:
    DrawTimeCursor() : View(Rect(2, 2, 12, 3)) { options_ |= ofSelectable; }
    void Draw() override {
        View::Draw();
        // The cursor runs through columns 0 to 4 and so moves at every draw. Each paint therefore
        // makes a change as well as a request, and would lead to the next paint if either counted.
        SetCursor(draws++ % 5, 0);
        DrawView();
    }
    int draws = 0;
};

TEST(ProgramTest, RequestsFromInsideDrawDoNotPaintEveryIdlePass) {
    MemoryScreen screen;
    Program program(screen);
    auto* view = program.GetDesktop()->Insert(std::make_unique<DrawTimeCursor>());
    int presents = 0;
    // The count is taken inside the running loop. Five idle passes must then add no paint, and
    // draws equal to presents shows one draw per paint.
    screen.Check([&] { presents = screen.Presents(); }).Idle(5).Check([&] {
        EXPECT_EQ(screen.Presents(), presents);
        EXPECT_EQ(view->draws, presents);
    });
    // A change outside painting is still painted.
    screen.Check([&] { view->DrawView(); }).Check([&] {
        EXPECT_EQ(screen.Presents(), presents + 1);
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
    // The check does not return until the dialog's own loop ends, and the script has no step left
    // that would close it.
    screen.Check([&] {
        // A dialog run from inside the program's loop that nobody closes.
        program.ExecuteDialog(std::make_unique<Window>(Rect(0, 0, 30, 10), "w"));
    });
    program.Run();
    EXPECT_NE(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
