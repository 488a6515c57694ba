/*
 * Runs the help window, its viewer and the help desk inside a whole text-mode program that draws
 * on a memory screen. A test first queues keys, clicks, commands and checks on the screen; they
 * take effect in that order during Program::Run, so variables filled by a check can be read only
 * after Run, and an empty Verdict is expected at the end. The HelpDesk is the state shared between
 * requests: the window on the desktop, the bounds it was closed with and whether a modal help is
 * running.
 */
#include "help/help_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiled_help.h"
#include "scratch_dir.h"
#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace {

// A page of filler lines, so that topics can be scrolled in a 16-row viewer.
std::string Filler(int lines) {
    std::string text;
    for (int i = 1; i <= lines; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    return text;
}

// 1: links Start, Stop, Zeit on two lines; 2 and 3 link back; 4 is empty; 5 sets a colour on
// its first line and is long enough to scroll; 6 has a colour code in front of a link on the
// same line; 99, 100 and 20002 for the fixed contexts.
const std::string WindowSource =
    "@topic 1\n"
    "@verbatim\n"
    "Erste Seite\n"
    "{Start|2} und {Stop|3}\n"
    "  {Zeit|4}\n" +
    Filler(30) +
    "@end\n"
    "@topic 2\n"
    "Seite zwei, zur\xC3\xBC"
    "ck zur {ersten|1}.\n"
    "@topic 3\n"
    "Seite drei.\n"
    "@topic 4\n"
    "@topic 5\n"
    "@verbatim\n"
    "#4Rot\n"
    "noch rot {Eins|1}\n"
    "#!normal\n" +
    Filler(20) +
    "@end\n"
    "@topic 6\n"
    "@verbatim\n"
    "#4rot#! und {Ziel|1}\n"
    "@end\n"
    "@topic 99\n"
    "Inhalt\n"
    "@topic 100\n"
    "Bedienung\n"
    "@topic 20002\n"
    "@verbatim\n"
    "Feldhilfe {Start|2}\n"
    "@end\n";

// Screen position of the viewer's first cell in the first window-mode window (50 by 18 in the
// middle of 80 by 25: columns 15 to 64, rows 3 to 20; the viewer 2 columns and 1 row inside).
constexpr int ViewerX = 17;
constexpr int ViewerY = 4;

// The screen and the desk are members, while each Program is local to its test. The program is
// therefore destroyed first, together with the windows it still owns, and both outlive it.
class HelpWindowTest : public ScratchDir {
protected:
    void SetUp() override {
        // The base fixture comes first because the lines below already write into its scratch
        // directory.
        ScratchDir::SetUp();
        helpFile_ = path("tessaro.hlp");
        // A fatal failure here keeps the test body from running, so no test starts without its
        // help file.
        ASSERT_TRUE(WriteCompiledHelp(helpFile_, WindowSource));
    }

    // Opens the window-mode help for the context on the program's desktop.
    HelpWindow* OpenOnDesktop(uint16_t context) {
        // ASSERT_TRUE cannot be used in a function that returns a value, so the failure is only
        // recorded and the callers assert on the returned pointer.
        EXPECT_TRUE(ShowHelpWindow(helpFile_, context, desk_));
        return desk_.window.Get();
    }
    // The window is looked up through the desk on each call, so the checks follow a window that
    // was closed and opened again. It must not be called while the desk has no window.
    HelpViewer& Viewer() { return *desk_.window->Viewer(); }
    uint16_t ShownContext() { return Viewer().Browser().History().At(0).context; }

    // The row of the screen from column x, count cells, as text and as attributes.
    std::string Text(int x, int y, int count) const { return screen_.RowText(y).substr(x, count); }
    // Reads from the fixture's screen_, as Text does. Tests that make their own screen have to
    // read that one directly.
    std::vector<uint8_t> Attrs(int x, int y, int count) const {
        std::vector<uint8_t> attrs;
        for (int i = 0; i < count; ++i) {
            attrs.push_back(screen_.CellAt(x + i, y).attr);
        }
        return attrs;
    }

    std::string helpFile_;
    tui::MemoryScreen screen_{80, 25};
    HelpDesk desk_;
};

std::vector<uint8_t> Repeat(uint8_t attr, int count) {
    return std::vector<uint8_t>(static_cast<size_t>(count), attr);
}

// Lets an expected row be written as a sum of runs, for example 5 + 5 + 4 + 2 cells for a row of
// 16.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(HelpWindowTest, TheFirstWindowModeHelpIs50By18InTheMiddle) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(99));
    screen_.Check([&] {
        const tui::Point desktop = program.GetDesktop()->Size();
        EXPECT_EQ(desk_.window->GetBounds().Size(), (tui::Point{50, 18}));
        // The position is worked out from the desktop's size and not the screen's, since a
        // window's origin is relative to the desktop that holds it.
        EXPECT_EQ(desk_.window->Origin(), (tui::Point{(desktop.x - 50) / 2, (desktop.y - 18) / 2}));
        EXPECT_EQ(desk_.window->Title(), "Kestrune Help");
        EXPECT_EQ(desk_.window->Mode(), HelpWindowMode::Window);
        // The frame and margin take 2 columns on the left and right and 1 row at the top and
        // bottom: 50 - 4 = 46 and 18 - 2 = 16.
        EXPECT_EQ(Viewer().Size(), (tui::Point{46, 16}));
        EXPECT_NE(screen_.RowText(3).find("Kestrune Help"), std::string::npos);
        EXPECT_EQ(Text(ViewerX, ViewerY, 6), "Inhalt");
        EXPECT_NE(desk_.window->Flags() & tui::wfGrow, 0);
        EXPECT_NE(desk_.window->Flags() & tui::wfZoom, 0);
    });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

// The setup program frees its help desk before the program frees the windows on the desktop.
TEST_F(HelpWindowTest, AWindowFreedAfterItsDeskLeavesItsBoundsSafely) {
    tui::Program program(screen_);
    auto desk = std::make_unique<HelpDesk>();
    ASSERT_TRUE(ShowHelpWindow(helpFile_, 99, *desk));
    // Once the desk is gone, this reference is the test's way to the window. It turns false when
    // the window is freed, which the last check relies on.
    tui::ViewRef<HelpWindow> window = desk->window;
    desk.reset();
    // Moving the window gives it bounds worth keeping, and the close that follows finds no desk to
    // leave them in.
    screen_.Check([&] { window->Locate(tui::Rect(3, 4, 43, 20)); })
        .Command(tui::cmClose)
        .Check([&] { EXPECT_FALSE(window); });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, TheNextWindowModeHelpOpensWhereTheLastWasClosed) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(99));
    // The new bounds are 43 - 3 = 40 wide and 20 - 4 = 16 high, unlike the first opening's 50 by
    // 18, so a window opened in the middle again would be noticed.
    screen_.Check([&] { desk_.window->Locate(tui::Rect(3, 4, 43, 20)); })
        .Command(tui::cmClose)
        .Check([&] {
            EXPECT_FALSE(desk_.window);
            EXPECT_EQ(*desk_.savedBounds, tui::Rect(3, 4, 43, 20));
            // ASSERT_TRUE leaves only this lambda when it fails; the steps queued after it still
            // run.
            ASSERT_TRUE(OpenOnDesktop(1));
        })
        .Check([&] {
            EXPECT_EQ(desk_.window->GetBounds(), tui::Rect(3, 4, 43, 20));
            // The viewer follows the restored size, 4 columns and 2 rows less than the window's 40
            // by 16.
            EXPECT_EQ(Viewer().Size(), (tui::Point{36, 14}));
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, DialogModeIs78WideSevenRowsLowerThanTheScreenAndCentred) {
    const int heights[] = {25, 40};
    for (int height : heights) {
        SCOPED_TRACE(height);
        tui::MemoryScreen screen(80, height);
        tui::Program program(screen);
        uint16_t ended = 0;
        // ExecuteDialog returns only when the dialog ends. The steps queued below are taken by its
        // own event loop, so they see the dialog open while this call is still waiting.
        screen.Check([&] { ended = program.ExecuteDialog(OpenHelpWindow(helpFile_, 20002)); });
        screen.Check([&] {
            // While the dialog runs it is the top view; the cast gives null if some other view is
            // on top.
            auto* window = dynamic_cast<HelpWindow*>(tui::View::TopView());
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->Mode(), HelpWindowMode::Dialog);
            const tui::Point desktop = program.GetDesktop()->Size();
            // Height 25 gives 18 rows and height 40 gives 33; the width stays 78 for both.
            EXPECT_EQ(window->GetBounds().Size(), (tui::Point{78, height - 7}));
            EXPECT_EQ(window->Origin(),
                      (tui::Point{(desktop.x - 78) / 2, (desktop.y - height + 7) / 2}));
            EXPECT_EQ(window->Title(), "Kestrune Help");
            EXPECT_NE(window->Flags() & tui::wfGrow, 0);
        });
        screen.Press(tui::kbEsc);
        program.Run();
        EXPECT_EQ(ended, tui::cmClose);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// On a monochrome screen the palette answers 0x07 even for the selected link. The reversed
// attribute appears only when the viewer draws, which the test of the monochrome screen checks.
TEST_F(HelpWindowTest, TheViewerColoursComeFromTheModesPaletteInEveryScreenMode) {
    // Viewer indices: 1 text, 2 link, 3 selected link; context 1 opens window mode, 20002 dialog.
    struct Case {
        const char* name;
        tui::ColourMode mode;
        uint16_t context;
        uint8_t index;
        uint8_t attr;
    };
    const Case cases[] = {
        {"window text", tui::ColourMode::Colour, 1, 1, 0x30},
        {"window link", tui::ColourMode::Colour, 1, 2, 0x3E},
        {"window selected", tui::ColourMode::Colour, 1, 3, 0x1E},
        {"dialog text", tui::ColourMode::Colour, 20002, 1, 0x70},
        {"dialog link", tui::ColourMode::Colour, 20002, 2, 0x7E},
        {"dialog selected", tui::ColourMode::Colour, 20002, 3, 0x1E},
        {"black-white text", tui::ColourMode::BlackWhite, 1, 1, 0x07},
        {"black-white link", tui::ColourMode::BlackWhite, 1, 2, 0x07},
        {"mono selected", tui::ColourMode::Monochrome, 1, 3, 0x07},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tui::MemoryScreen screen(80, 25, c.mode);
        tui::Program program(screen);
        // The program is not run here: the colours are asked for straight after the window is
        // inserted.
        HelpWindow* window = program.InsertWindow(OpenHelpWindow(helpFile_, c.context));
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Viewer()->GetColor(c.index), c.attr);
    }
}

TEST_F(HelpWindowTest, DrawsTheTopicInTheWindowModeColours) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    screen_.Check([&] {
        // All 46 columns are compared, so the rest of the row must be cleared with blanks in the
        // text colour and not just left alone.
        EXPECT_EQ(Text(ViewerX, ViewerY, 46), "Erste Seite" + std::string(35, ' '));
        EXPECT_EQ(Attrs(ViewerX, ViewerY, 46), Repeat(0x30, 46));
        EXPECT_EQ(Text(ViewerX, ViewerY + 1, 16), "Start und Stop  ");
        // Start is selected on opening and takes 5 cells of 0x1E. Then come 5 cells of text for "
        // und ", 4 for the unselected Stop and 2 blanks.
        EXPECT_EQ(Attrs(ViewerX, ViewerY + 1, 16),
                  Repeat(0x1E, 5) + Repeat(0x30, 5) + Repeat(0x3E, 4) + Repeat(0x30, 2));
        EXPECT_EQ(Text(ViewerX, ViewerY + 2, 8), "  Zeit  ");
        EXPECT_EQ(Attrs(ViewerX, ViewerY + 2, 8),
                  Repeat(0x30, 2) + Repeat(0x3E, 4) + Repeat(0x30, 2));
    });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, DrawsTheTopicInTheDialogModeColours) {
    tui::Program program(screen_);
    screen_.Check([&] { program.ExecuteDialog(OpenHelpWindow(helpFile_, 20002)); })
        .Check([&] {
            // Dialog mode: columns 1 to 78, rows 3 to 20; the viewer from column 3, row 4.
            EXPECT_EQ(Text(3, 4, 16), "Feldhilfe Start ");
            // "Feldhilfe " fills 10 cells, so Start begins at column 3 + 10 = 13, the place the
            // later checks read. It is the topic's only link, so Tab comes round to it again.
            EXPECT_EQ(Attrs(3, 4, 16), Repeat(0x70, 10) + Repeat(0x1E, 5) + Repeat(0x70, 1));
        })
        .Press(tui::kbTab)
        .Check([&] { EXPECT_EQ(Attrs(13, 4, 5), Repeat(0x1E, 5)); })
        .TypeText("x")  // Start sorts before it and stays selected, marked on its first cell
        .Check([&] { EXPECT_EQ(Attrs(13, 4, 5), Repeat(0x7E, 1) + Repeat(0x1E, 4)); })
        .Press(tui::kbBack)  // nothing typed: no link selected
        .Check([&] { EXPECT_EQ(Attrs(13, 4, 5), Repeat(0x7E, 5)); })
        .TypeText("st")
        .Check([&] {
            // The cell of the last typed character is marked in the plain link colour: with "st"
            // that is the second cell of Start, with the single "x" before it was the first.
            EXPECT_EQ(Attrs(13, 4, 5), Repeat(0x1E, 1) + Repeat(0x7E, 1) + Repeat(0x1E, 3));
        })
        .Press(tui::kbEsc);
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, OnAMonochromeScreenLinksAreBrightAndTheSelectedOneReversed) {
    tui::MemoryScreen screen(80, 25, tui::ColourMode::Monochrome);
    tui::Program program(screen);
    ASSERT_TRUE(OpenOnDesktop(5));
    screen
        .Check([&] {
            // This test has a screen of its own, so the rows are read from it and not through
            // Text, which would show the unused screen_.
            EXPECT_EQ(screen.RowText(ViewerY).substr(ViewerX, 4), "Rot ");
            // The colour code in front of Rot has no effect on a monochrome screen; the text keeps
            // 0x07.
            EXPECT_EQ(screen.CellAt(ViewerX, ViewerY).attr, 0x07);
            EXPECT_EQ(screen.RowText(ViewerY + 1).substr(ViewerX, 14), "noch rot Eins ");
            EXPECT_EQ(screen.CellAt(ViewerX, ViewerY + 1).attr, 0x07);
            // "noch rot " is 9 characters long, so the link begins at column 9.
            EXPECT_EQ(screen.CellAt(ViewerX + 9, ViewerY + 1).attr, 0x70);
        })
        .TypeText("a")  // no link sorts before it: none selected
        .Check([&] {
            EXPECT_EQ(Viewer().Browser().SelectedLink(), 0);
            EXPECT_EQ(screen.CellAt(ViewerX + 9, ViewerY + 1).attr, 0x0F);
        });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(HelpWindowTest, AColourSetAboveTheViewStaysInForceWhenScrolled) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(5));
    screen_.Press(tui::kbDown).Check([&] {
        EXPECT_EQ(Viewer().Delta().y, 1);
        EXPECT_EQ(Text(ViewerX, ViewerY, 14), "noch rot Eins ");
        // The code "#4" stands on the line that was scrolled out, yet its colour 4 still applies
        // on the window's background: 0x34 for 9 cells. The selected link keeps its own 0x1E, and
        // the blank behind the text is 0x30 again.
        EXPECT_EQ(Attrs(ViewerX, ViewerY, 14), Repeat(0x34, 9) + Repeat(0x1E, 4) + Repeat(0x30, 1));
        EXPECT_EQ(Text(ViewerX, ViewerY + 1, 7), "normal ");
        // The "#!" at the start of this line ends the colour, so normal is drawn in 0x30.
        EXPECT_EQ(Attrs(ViewerX, ViewerY + 1, 7), Repeat(0x30, 7));
    });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

// One row of the viewer's event table each: keys and commands from topic 1 (links Start,
// Stop, Zeit; Start selected), then the topic shown, the selected link and the typed text.
TEST_F(HelpWindowTest, AnswersTheKeysAndCommandsOfItsTable) {
    struct Input {
        tui::KeyCode key;   // a key, or 0 ...
        uint16_t command;   // ... for a command
        const char* typed;  // or characters typed
    };
    // In the row Backspace, "sto" selects Stop and "st" goes back to Start. Del drops the text but
    // keeps Zeit selected. Tab after "z" moves on from Zeit, wraps to link 1 and clears the text.
    // Alt-F1 after Tab and Enter returns to topic 1 with link 2, and with no earlier topic it
    // changes nothing. Enter with no link selected leaves both the topic and the typed text alone.
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        uint16_t context;
        int selected;
        const char* searchText;
    } cases[] = {
        {"Tab", {{tui::kbTab, 0, ""}}, 1, 2, ""},
        {"Tab Tab Tab", {{tui::kbTab, 0, ""}, {tui::kbTab, 0, ""}, {tui::kbTab, 0, ""}}, 1, 1, ""},
        {"Shift-Tab", {{tui::kbShiftTab, 0, ""}}, 1, 3, ""},
        {"Enter", {{tui::kbEnter, 0, ""}}, 2, 1, ""},
        {"Tab Enter Alt-F1",
         {{tui::kbTab, 0, ""}, {tui::kbEnter, 0, ""}, {tui::kbAltF1, 0, ""}},
         1,
         2,
         ""},
        {"Alt-F1 in the first topic", {{tui::kbAltF1, 0, ""}}, 1, 1, ""},
        {"Shift-F1", {{tui::kbShiftF1, 0, ""}}, 100, 1, ""},
        {"help command", {{0, tui::cmHelp, ""}}, 99, 1, ""},
        {"typing", {{0, 0, "sto"}}, 1, 2, "sto"},
        {"Backspace", {{0, 0, "sto"}, {tui::kbBack, 0, ""}}, 1, 1, "st"},
        {"Del", {{0, 0, "z"}, {tui::kbDel, 0, ""}}, 1, 3, ""},
        {"Tab clears the typed text", {{0, 0, "z"}, {tui::kbTab, 0, ""}}, 1, 1, ""},
        {"Enter with no link selected", {{0, 0, "a"}, {tui::kbEnter, 0, ""}}, 1, 0, "a"},
        {"Enter on an empty topic's link", {{0, 0, "z"}, {tui::kbEnter, 0, ""}}, 4, 1, ""},
        {"Ctrl-Y is no typed character", {{tui::CtrlKeyFor('Y'), 0, ""}}, 1, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new desk for each row, so that no window reference or saved bounds are carried over
        // from the row before.
        desk_ = HelpDesk{};
        tui::MemoryScreen screen(80, 25);
        tui::Program program(screen);
        ASSERT_TRUE(OpenOnDesktop(1));
        for (const Input& input : c.inputs) {
            // The key is looked at first, then the command; the typed text counts only when both
            // are 0.
            if (input.key != 0) {
                screen.Press(input.key);
            } else if (input.command != 0) {
                screen.Command(input.command);
            } else {
                screen.TypeText(input.typed);
            }
        }
        screen.Check([&] {
            // Viewer() goes through the desk's window, so the check has to stop here if an input
            // closed it.
            ASSERT_TRUE(desk_.window);
            EXPECT_EQ(ShownContext(), c.context);
            EXPECT_EQ(Viewer().Browser().SelectedLink(), c.selected);
            EXPECT_EQ(Viewer().Browser().SearchText(), c.searchText);
        });
        program.Run();
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST_F(HelpWindowTest, FollowingALinkShowsTheNewTopicFromItsStart) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    // Page Down comes first so that there is an offset to reset; without it the checks for 0, 0
    // would hold even if nothing reset the view.
    screen_.Press(tui::kbPgDn)
        .Check([&] { EXPECT_GT(Viewer().Delta().y, 0); })
        .Command(tui::cmHelp)
        .Check([&] {
            EXPECT_EQ(Viewer().Delta(), (tui::Point{0, 0}));
            // Topic 99 is the single line "Inhalt".
            EXPECT_EQ(Viewer().Limit().y, 1);
            EXPECT_EQ(Text(ViewerX, ViewerY, 7), "Inhalt ");
        })
        .Press(tui::kbAltF1)
        .Check([&] {
            // Going back restores the selected link but not the scroll position: the topic starts
            // at its top again.
            EXPECT_EQ(Viewer().Delta(), (tui::Point{0, 0}));
            // Three lines written out and 30 of filler make 33.
            EXPECT_EQ(Viewer().Limit().y, 33);
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, TabScrollsTheSelectedLinkIntoView) {
    // The topic has 1 + 30 + 1 = 32 lines with its links on the first and the last, too far apart
    // for the 16 rows of the viewer.
    const std::string source =
        "@topic 1\n@verbatim\n{Oben|2}\n" + Filler(30) + "{Unten|2}\n@end\n@topic 2\nZwei\n";
    // Replaces the file that SetUp made. This has to happen before the window opens and reads it.
    ASSERT_TRUE(WriteCompiledHelp(helpFile_, source));
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    screen_.Press(tui::kbTab)
        .Check([&] {
            EXPECT_EQ(Viewer().Delta().y, 32 - 16);
            EXPECT_EQ(Text(ViewerX, ViewerY + 15, 5), "Unten");
        })
        .Press(tui::kbTab)
        .Check([&] { EXPECT_EQ(Viewer().Delta().y, 0); });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, EscAndTheCloseCommandEndAModalRunWithClose) {
    // kbNoKey stands for the turn in which the close command is sent instead of a key.
    const tui::KeyCode keys[] = {tui::kbEsc, tui::kbNoKey};
    for (tui::KeyCode key : keys) {
        SCOPED_TRACE(key);
        tui::MemoryScreen screen(80, 25);
        tui::Program program(screen);
        uint16_t ended = 0;
        // The call waits in the dialog's own loop until Esc or the command ends it; only then is
        // the result stored in ended.
        screen.Check([&] { ended = program.ExecuteDialog(OpenHelpWindow(helpFile_, 20002)); });
        if (key != tui::kbNoKey) {
            screen.Press(key);
        } else {
            screen.Command(tui::cmClose);
        }
        // With the dialog gone, the program itself is the top view again.
        screen.Check([&] { EXPECT_EQ(tui::View::TopView(), &program); });
        program.Run();
        EXPECT_EQ(ended, tui::cmClose);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST_F(HelpWindowTest, EscAndTheCloseCommandCloseAWindowOnTheDesktop) {
    const tui::KeyCode keys[] = {tui::kbEsc, tui::kbNoKey};
    for (tui::KeyCode key : keys) {
        SCOPED_TRACE(key);
        tui::MemoryScreen screen(80, 25);
        tui::Program program(screen);
        ASSERT_TRUE(OpenOnDesktop(99));
        if (key != tui::kbNoKey) {
            screen.Press(key);
        } else {
            screen.Command(tui::cmClose);
        }
        // The desk's reference turns false by itself when the window is closed; the test does not
        // reset it.
        screen.Check([&] { EXPECT_FALSE(desk_.window); });
        program.Run();
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST_F(HelpWindowTest, APressSelectsALinkAndADoublePressFollowsIt) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    // Typing "z" selects Zeit and leaves a search text, so the single press on Stop has both to
    // change. Stop lies in columns 10 to 13; column 7 falls into " und " and must leave the
    // selection as it is. Zeit lies in columns 2 to 5 of the third row.
    screen_.TypeText("z")
        .Click(ViewerX + 11, ViewerY + 1)  // on Stop
        .Check([&] {
            EXPECT_EQ(Viewer().Browser().SelectedLink(), 2);
            EXPECT_EQ(Viewer().Browser().SearchText(), "");
            EXPECT_EQ(ShownContext(), 1);
        })
        .Click(ViewerX + 7, ViewerY + 1)  // between the links
        .Check([&] { EXPECT_EQ(Viewer().Browser().SelectedLink(), 2); })
        .DoubleClick(ViewerX + 3, ViewerY + 2)  // on Zeit, which leads to an empty topic
        .Check([&] {
            // The double press both selects Zeit and follows it, while the single press before
            // left topic 1 on show.
            EXPECT_EQ(ShownContext(), 4);
            EXPECT_EQ(Text(ViewerX, ViewerY + 1, 24), " This helppage is empty.");
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

// Typing "a" first takes the selection away, so a 1 afterwards can come only from the click.
// Column 11 is the last cell of Ziel and column 12 the first beside it, though 12 is the link's
// stored column; column 8 is its first cell.
TEST_F(HelpWindowTest, AClickOnALinkBehindAColourCodeHitsWhereItIsShown) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(6));
    // "#4rot#! und {Ziel|1}" shows "rot und Ziel": Ziel in columns 8 to 11, while its stored
    // column, which counts the four code characters, is 12.
    screen_.TypeText("a")
        .Click(ViewerX + 11, ViewerY)
        .Check([&] { EXPECT_EQ(Viewer().Browser().SelectedLink(), 1); })
        .TypeText("a")
        .Click(ViewerX + 12, ViewerY)
        .Check([&] { EXPECT_EQ(Viewer().Browser().SelectedLink(), 0); })
        .Click(ViewerX + 8, ViewerY)
        .Check([&] { EXPECT_EQ(Viewer().Browser().SelectedLink(), 1); });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, AResizedWindowLaysTheTopicOutForItsNewWidth) {
    const std::string source =
        "@topic 1\nEins zwei drei vier f\xC3\xBCnf sechs sieben acht neun zehn elf zw\xC3\xB6lf "
        "dreizehn vierzehn f\xC3\xBCnfzehn sechzehn {Ende|1}\n";
    ASSERT_TRUE(WriteCompiledHelp(helpFile_, source));
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    int linesBefore = 0;
    screen_
        .Check([&] {
            linesBefore = Viewer().Limit().y;
            // The vertical scroll limit is the number of lines the topic has at the current width.
            EXPECT_EQ(linesBefore, Viewer().Browser().Topic().NumLines());
            // A window 30 wide leaves 26 columns for the viewer, down from 46, so the paragraph
            // has to break into more lines.
            desk_.window->Locate(tui::Rect(0, 0, 30, 18));
        })
        .Check([&] {
            EXPECT_EQ(Viewer().Size().x, 26);
            EXPECT_EQ(Viewer().Browser().Width(), 26);
            EXPECT_GT(Viewer().Limit().y, linesBefore);
            // The horizontal limit stays at 78 and does not shrink with the viewer's 26 columns.
            EXPECT_EQ(Viewer().Limit().x, 78);
            // The link's place is asked for after the resize, and the text found there proves that
            // line and column belong to the new layout.
            const HelpLinkPlace place = Viewer().Browser().LinkPlace(1);
            EXPECT_EQ(Viewer()
                          .Browser()
                          .Topic()
                          .GetLine(place.line)
                          .substr(static_cast<size_t>(place.column), 4),
                      "Ende");
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, AWindowModeRequestReusesTheWindowOnTheDesktop) {
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(99));
    // Kept as a plain pointer to compare identity: the second request must show its topic in this
    // very window.
    HelpWindow* first = desk_.window.Get();
    screen_
        .Check([&] {
            // Another window takes the focus first, so the request has to bring the help window
            // forward again and not merely find it current.
            program.GetDesktop()->Insert(
                std::make_unique<tui::Window>(tui::Rect(0, 0, 30, 10), "Editor"));
            EXPECT_NE(program.GetDesktop()->Current(), first);
            EXPECT_TRUE(ShowHelpWindow(helpFile_, 1, desk_));
            EXPECT_EQ(desk_.window.Get(), first);
            EXPECT_EQ(program.GetDesktop()->Current(), first);
            EXPECT_EQ(ShownContext(), 1);
        })
        .Command(tui::cmClose)
        .Check([&] {
            EXPECT_FALSE(desk_.window);
            // After the close there is no window left to reuse, so the same desk gets a new one.
            EXPECT_TRUE(ShowHelpWindow(helpFile_, 99, desk_));
            EXPECT_TRUE(desk_.window);
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, ADialogModeRequestRunsModallyAndIsAlwaysConsumed) {
    tui::Program program(screen_);
    bool consumed = false;
    // The value is stored only when Esc ends the dialog. That is why the next step looks at
    // modalRunning and the one after Esc at consumed.
    screen_.Check([&] { consumed = ShowHelpWindow(helpFile_, 20002, desk_); })
        .Check([&] {
            EXPECT_TRUE(desk_.modalRunning);
            EXPECT_NE(dynamic_cast<HelpWindow*>(tui::View::TopView()), nullptr);
        })
        .Press(tui::kbEsc)
        .Check([&] {
            EXPECT_TRUE(consumed);
            EXPECT_FALSE(desk_.modalRunning);
            // A help dialog is not entered as the desk's window, so a later window-mode request
            // does not find it there.
            EXPECT_FALSE(desk_.window);
            EXPECT_EQ(program.GetDesktop()->Current(), nullptr);
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

// The failure box's text is centred in the box: as many columns to its left as to its right.
void ExpectCentredInBox(const tui::MemoryScreen& screen, const std::string& text) {
    const std::optional<tui::Point> at = screen.Find(text);
    ASSERT_TRUE(at);
    const std::string row = screen.RowText(at->y);
    // Searches from the text outwards, to the left here and to the right below, for the nearest of
    // the two frame characters, so other frames farther out do not count.
    const size_t left = row.find_last_of("\xBA\xB3", static_cast<size_t>(at->x));
    const size_t right = row.find_first_of("\xBA\xB3", static_cast<size_t>(at->x));
    ASSERT_NE(left, std::string::npos);
    ASSERT_NE(right, std::string::npos);
    const int before = at->x - static_cast<int>(left);
    const int after = static_cast<int>(right) - at->x - static_cast<int>(text.size());
    // The left distance includes the frame's own column and the right one does not. With the frame
    // at 10 and 18 and 5 characters at 12, they are 2 and 1, though one column is free on each
    // side. The tolerance also covers an odd remainder.
    EXPECT_LE(std::abs(before - after), 2) << row;
    EXPECT_NE(screen.Find("Error"), std::nullopt);
}

TEST_F(HelpWindowTest, SaysWhenTheHelpFileIsMissingOrNoHelpFile) {
    // The first message is split after \x94 because the letters f that follow would be read as hex
    // digits.
    struct Case {
        const char* contents;  // null: no file
        const char* message;
    } cases[] = {
        {nullptr,
         "Kann hilfe nicht \x94"
         "ffnen"},
        {"FBH", "Kein g\x81ltiges Hilfefile!"},
        {"Kein Hilfefile, nur Text.", "Kein g\x81ltiges Hilfefile!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without contents the name is one that this test does not write, so the open has to fail.
        const std::string file = path(c.contents ? "kaputt.hlp" : "fehlt.hlp");
        if (c.contents) {
            writeFile("kaputt.hlp", c.contents);
        }
        // Context 99 asks for window mode and 20002 for dialog mode; both must show the same box
        // but they return different results.
        for (uint16_t context : {uint16_t(99), uint16_t(20002)}) {
            tui::MemoryScreen screen(80, 25);
            tui::Program program(screen);
            bool consumed = false;
            // The failure box holds this call until Esc, so the step that looks for the message
            // runs before consumed is set.
            screen.Check([&] { consumed = ShowHelpWindow(file, context, desk_); })
                .Check([&] { ExpectCentredInBox(screen, c.message); })
                .Press(tui::kbEsc)
                .Check([&] {
                    // A failed window request reports false, while a dialog request counts as
                    // consumed even when no help could be shown.
                    EXPECT_EQ(consumed, context != 99);
                    EXPECT_FALSE(desk_.window);
                    EXPECT_EQ(program.GetDesktop()->Current(), nullptr);
                });
            program.Run();
            EXPECT_EQ(screen.Verdict(), "");
        }
    }
}

TEST_F(HelpWindowTest, TheHelpFileIsOpenedAnewForEveryRequest) {
    tui::Program program(screen_);
    const std::string file = path("spaeter.hlp");
    // The file does not exist yet. The request fails and waits in its box until Esc, and the same
    // path must work once the file has been written.
    screen_.Check([&] { EXPECT_FALSE(ShowHelpWindow(file, 99, desk_)); })
        .Press(tui::kbEsc)
        .Check([&] {
            ASSERT_TRUE(WriteCompiledHelp(file, WindowSource));
            EXPECT_TRUE(ShowHelpWindow(file, 99, desk_));
            EXPECT_TRUE(desk_.window);
        });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

TEST_F(HelpWindowTest, RingsTheBellWhenALineHasTooManyColourCodes) {
    std::string codes;
    // This makes 120 codes of two characters each in front of the x, all in one word.
    for (int i = 0; i < 120; ++i) {
        codes += "#1";
    }
    HelpFileTopic topic;
    topic.context = 1;
    topic.paragraphs.push_back({true, "Text " + codes + "x und mehr.\r"});
    ASSERT_TRUE(WriteHelpTopics(helpFile_, {topic}));
    tui::Program program(screen_);
    ASSERT_TRUE(OpenOnDesktop(1));
    screen_.Check([&] {
        // The exact number is left open, because the view may be drawn more than once.
        EXPECT_GT(screen_.Beeps(), 0);
        // The display goes on: the codes take no columns.
        EXPECT_EQ(Text(ViewerX, ViewerY, 5), "Text ");
        // The line breaks at the blank after Text, so the codes move to the second row together
        // with the x they belong to.
        EXPECT_EQ(Text(ViewerX, ViewerY + 1, 6), "x und ");
    });
    program.Run();
    EXPECT_EQ(screen_.Verdict(), "");
}

}  // namespace
