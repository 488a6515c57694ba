// The application shell in the memory screen: menu bar, status line, the about box, the heap
// indicator, help routing and the commands the application carries out itself.
#include <string>
#include <vector>

#include "platform/console.h"
#include "setup/heap_indicator.h"
#include "setup/setup_menu.h"
#include "setup_test_support.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/file_editor.h"
#include "tui/program.h"

namespace {

using tui::AltKeyFor;

// Turns the CP437 bytes of a screen row into UTF-8, so that they can be compared with the frame
// and block characters typed in this source.
std::string Utf8(const std::string& cp437) {
    return platform::encodeForConsole(cp437, platform::ConsoleEncoding::Utf8);
}

// One menu item, flattened together with the label of its menu. The strings are borrowed: in the
// rows read from the real menu they point into the menu object, which has to live as long as the
// rows do.
struct MenuRow {
    const char* menu;
    const char* item;  // nullptr: a separator
    const char* shortcut;
    tui::KeyCode key;
    uint16_t command;
    uint16_t helpContext;
};

TEST(SetupMenu, ItemsKeysAndCommandsAsTabled) {
    // Commands and contexts stand here as plain numbers, so a changed constant is noticed. Two
    // labels are split into adjacent literals because a hex escape takes in every hex digit after
    // it: without the split, "\x84" would swallow the c that follows.
    const MenuRow rows[] = {
        {"~D~atei", "~\x99~ffnen", "F3", tui::kbF3, 31, 0},
        {"~D~atei", "~N~eu", "", tui::kbNoKey, 30, 0},
        {"~D~atei", "~S~peichern", "F2", tui::kbF2, 32, 0},
        {"~D~atei", nullptr, "", 0, 0, 0},
        {"~D~atei", "~I~nfo", "", tui::kbNoKey, 200, 0},
        {"~D~atei", nullptr, "", 0, 0, 0},
        {"~D~atei", "E~x~it", "Alt-X", AltKeyFor('x'), 1, 0},
        {"~S~etup", "~A~llgemeine Einstellungen", "", tui::kbNoKey, 207, 0},
        {"~S~etup", "~P~fade", "", tui::kbNoKey, 208, 0},
        {"~S~etup", "~U~ser-Datei", "", tui::kbNoKey, 201, 0},
        {"~S~etup", "~A~rea-Datei", "", tui::kbNoKey, 202, 0},
        {"~S~etup", "~D~omainmapping-Datei", "", tui::kbNoKey, 204, 0},
        {"~E~dit", "~U~ndo", "", tui::kbAltBack, 23, 0xFF10},
        {"~E~dit", nullptr, "", 0, 0, 0},
        {"~E~dit", "Cu~t~", "Shift+Del", tui::kbShiftDel, 20, 0xFF11},
        {"~E~dit", "~C~opy", "Ctrl+Ins", tui::kbCtrlIns, 21, 0xFF12},
        {"~E~dit", "~P~aste", "Shift+Ins", tui::kbShiftIns, 22, 0xFF13},
        {"~E~dit", "C~l~ear", "Ctrl+Del", tui::kbCtrlDel, 24, 0xFF14},
        {"~E~dit", nullptr, "", 0, 0, 0},
        {"~E~dit", "~S~uchen...", "", tui::kbNoKey, 82, 0},
        {"~E~dit", "E~r~setzen...", "", tui::kbNoKey, 83, 0},
        {"~E~dit", "~W~eiter suchen", "", tui::kbNoKey, 84, 0},
        {"~E~dit", nullptr, "", 0, 0, 0},
        {"~E~dit", "~A~blage zeigen", "", tui::kbNoKey, 206, 0},
        {"~W~indow", "~B~ewegen", "F4", tui::kbF4, 6, 0},
        {"~W~indow", "~Z~oom", "F5", tui::kbF5, 5, 0},
        {"~W~indow",
         "~N~\x84"
         "chstes",
         "Tab", tui::kbTab, 7, 0},
        {"~W~indow",
         "~S~chlie\xE1"
         "en",
         "Alt-F3", tui::AltFunctionKey(3), 4, 0},
        {"~W~indow", "S~p~eichern", "F2", tui::kbF2, 32, 0},
        // "~T~ile" cascades and "~C~ascade" tiles.
        {"~W~indow", "~T~ile", "Ctrl-F6", tui::CtrlFunctionKey(6), 26, 0},
        {"~W~indow", "~C~ascade", "Ctrl-F7", tui::CtrlFunctionKey(7), 25, 0},
        {"~W~indow", "~5~0 Lines", "", tui::kbNoKey, 205, 0},
    };
    const tui::Menu bar = SetupMenu();
    std::vector<MenuRow> found;
    for (const tui::MenuItem& menu : bar) {
        EXPECT_EQ(menu.helpCtx, 0);
        for (const tui::MenuItem& item : menu.subMenu) {
            // The pointers from c_str stay valid because bar is not changed while found is in use.
            found.push_back({menu.label.c_str(), item.IsSeparator() ? nullptr : item.label.c_str(),
                             item.shortcut.c_str(), item.key, item.command, item.helpCtx});
        }
    }
    // The comparison stops here if the counts differ, since the loop below uses the same index for
    // both lists.
    ASSERT_EQ(found.size(), std::size(rows));
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(rows[i].item != nullptr ? rows[i].item : "(separator)");
        EXPECT_STREQ(found[i].menu, rows[i].menu);
        if (rows[i].item == nullptr) {
            EXPECT_EQ(found[i].item, nullptr);
            // For a separator only the missing label counts; its other columns are not compared.
            continue;
        }
        ASSERT_NE(found[i].item, nullptr);
        EXPECT_STREQ(found[i].item, rows[i].item);
        EXPECT_STREQ(found[i].shortcut, rows[i].shortcut);
        EXPECT_EQ(found[i].key, rows[i].key);
        EXPECT_EQ(found[i].command, rows[i].command);
        EXPECT_EQ(found[i].helpContext, rows[i].helpContext);
    }
}

using SetupShellTest = SetupScreenTest;

TEST_F(SetupShellTest, MenuBarStatusLineAndHeapIndicatorInTheirRows) {
    Start();
    screen.Idle(2).Press(tui::kbEnter).Check([this] {
        const std::string top = screen.RowText(0);
        EXPECT_EQ(top.substr(0, 29), "  Datei  Setup  Edit  Window ");
        EXPECT_EQ(screen.RowText(24).substr(0, 22), " F1 Hilfe  Alt-X Ende ");
        // The heap figure, right-aligned in the last 9 columns, in the menu bar's colour.
        const std::string figure = std::to_string(app->GetHeapIndicator()->Figure());
        // This must hold before the subtraction below: the sizes are unsigned, so 9 minus 10 would
        // wrap to a huge number of blanks.
        ASSERT_LE(figure.size(), 9u);
        EXPECT_EQ(top.substr(71), std::string(9 - figure.size(), ' ') + figure);
        // The right and bottom edges are exclusive: 71 to 80 means columns 71 to 79, nine cells.
        EXPECT_EQ(app->GetHeapIndicator()->GetBounds(), tui::Rect(71, 0, 80, 1));
        EXPECT_EQ(screen.CellAt(75, 0).attr, screen.CellAt(40, 0).attr);
    });
    // It keeps to the right end of a wider screen.
    screen.Resize(100, 30).Check([this] {
        // The nine columns move with the right edge, 100 - 9 = 91, and the status line moves to
        // the new last row, 29.
        EXPECT_EQ(app->GetHeapIndicator()->GetBounds(), tui::Rect(91, 0, 100, 1));
        EXPECT_EQ(screen.RowText(29).substr(0, 22), " F1 Hilfe  Alt-X Ende ");
    });
    screen.Command(tui::cmQuit);
    app->Run();
}

TEST_F(SetupShellTest, AboutBoxOpensByItselfOnTheSecondPassOnce) {
    Start();
    // The two checks fall on successive passes: the box is not there on the first and is there on
    // the second. The idle passes after it is closed give it the chance to come back, which it
    // must not do.
    screen.Check([this] { EXPECT_FALSE(screen.Find("Click me!")); })
        .Check([this] { EXPECT_TRUE(screen.Find("Click me!")); })
        .Press(tui::kbEnter)
        .Idle(5)
        .Check([this] { EXPECT_FALSE(screen.Find("Click me!")); })
        // "~I~nfo" shows it again.
        .Press(AltKeyFor('d'))
        .Press(tui::KeyCode('i'))
        .Check([this] { EXPECT_TRUE(screen.Find("Click me!")); })
        .Press(tui::kbEsc)
        .Idle(3)
        .Check([this] { EXPECT_FALSE(screen.Find("Click me!")); })
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(SetupShellTest, AboutBoxToTheCell) {
    Start();
    // The box lies at (17,3)-(66,17) on the desktop, which begins in screen row 1.
    const char* rows[] = {
        "╔═[■]═══════════════════════════════════════════╗",
        "║                                               ║",
        "║   ▄▄▄▄▄ ▄▄▄▄▄ ▄▄▄▄▄ ▄▄▄▄▄ ▄▄▄▄▄ ▄▄▄▄  ▄▄▄▄▄   ║",
        "║     █   █     █     █     █   █ █   █ █   █   ║",
        "║     █   ████  █████ █████ █████ ████  █   █   ║",
        "║     █   █         █     █ █   █ █  █  █   █   ║",
        "║     ▀   ▀▀▀▀▀ ▀▀▀▀▀ ▀▀▀▀▀ ▀   ▀ ▀   ▀ ▀▀▀▀▀   ║",
        "║                                               ║",
        "║         Kestrune ZConnect-Fido-Gateway        ║",
        "║       Setup für Einstellungen und Listen      ║",
        "║                                               ║",
        "║                   Click me!       ▄           ║",
        "║              ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀           ║",
        "╚═══════════════════════════════════════════════╝",
    };
    screen.Idle().Check([&] {
        for (int y = 0; y < 14; ++y) {
            SCOPED_TRACE(y);
            // The box is 49 columns wide, from 17 up to but not including 66. The row is cut while
            // it still has one byte for each column.
            EXPECT_EQ(Utf8(screen.RowText(Row(3 + y)).substr(17, 49)), rows[y]);
        }
        // The product line in red on light grey, the logo and the other line in the dialog's
        // static-text colour.
        EXPECT_EQ(screen.CellAt(17 + 10, Row(3 + 8)).attr, 0x74);
        // Cells are given as the box's corner plus an offset within the box. 0x74 is red (4) on
        // light grey (7), the attribute that only the product line may have here.
        EXPECT_EQ(screen.CellAt(17 + 8, Row(3 + 9)).attr, screen.CellAt(17 + 5, Row(3 + 3)).attr);
        EXPECT_NE(screen.CellAt(17 + 8, Row(3 + 9)).attr, 0x74);
    });
    // Its hot letter closes it too.
    screen.Press(AltKeyFor('c')).Idle(2).Check([this] { EXPECT_FALSE(screen.Find("Click me!")); });
    screen.Command(tui::cmQuit);
    app->Run();
}

// Runs the indicator in a bare program without the setup application. The figure comes from a
// function passed to it, so the test decides what the indicator reads.
TEST(HeapIndicator, AsksForARedrawOnlyWhenTheFigureChanges) {
    tui::MemoryScreen screen(80, 25);
    tui::Program program(screen);
    uint64_t free = 123456;
    // The program takes over the view; heap is only a borrowed pointer to it. The lambda refers to
    // the local variable, so assigning to free changes the next reading.
    auto* heap = program.Insert(
        std::make_unique<HeapIndicator>(tui::Rect(71, 0, 80, 1), [&free] { return free; }));
    // RepaintWanted is shared by all views, so a request left from inserting the view has to be
    // settled by painting before the first Update is judged.
    program.Paint();
    EXPECT_EQ(screen.RowText(0).substr(71), "   123456");
    heap->Update();
    EXPECT_FALSE(tui::View::RepaintWanted());
    free = 2000000000;
    heap->Update();
    EXPECT_TRUE(tui::View::RepaintWanted());
    program.Paint();
    // 2000000000 has ten digits and the field nine columns, so the indicator shows the largest
    // number that fits instead of cutting digits off.
    EXPECT_EQ(screen.RowText(0).substr(71), "999999999");
}

TEST_F(SetupShellTest, HelpRequestsAskForTheRightContext) {
    // The domain mapping is edited in the configuration file itself. It has to exist, or that
    // command would first ask whether to create it.
    writeFile("KESTRUNE.CFG", "");
    Start();
    screen.Idle(2)
        .Press(tui::kbEnter)
        // On the desktop without windows: no context.
        .Press(tui::kbF1)
        .Command(cmGeneralSettings)
        .Press(tui::kbF1)
        .Press(tui::kbTab)
        .Press(tui::kbF1)
        .Press(tui::kbShiftF1)
        .Command(cmHelpIndex)
        .Check([this] { help->modal = true; })
        .Press(tui::kbF1)
        .Check([this] { help->modal = false; })
        .Press(tui::kbEsc)
        .Command(cmPathSettings)
        .Press(tui::kbF1)
        .Press(tui::kbEsc)
        .Command(cmEditDomainMapping)
        .Press(tui::kbF1)
        .Check([this] { help->helpWindow = app->GetDesktop()->Current(); })
        .Press(tui::kbF1)
        .Command(tui::cmQuit);
    app->Run();
    // In the order of the script: the bare desktop, the first field, the field after Tab,
    // Shift-F1, the index command, the paths dialog, the mapping window and the help window. The
    // F1 pressed while help->modal was set left no entry.
    EXPECT_EQ(help->shown, (std::vector<uint16_t>{0, 20014, 20020, 99, 99, 20002, 20027, 20001}));
}

TEST_F(SetupShellTest, AHelpRequestThatIsNotDoneWithGoesOnToTheViews) {
    writeFile("KESTRUNE.CFG", "");
    Start();
    help->consume = false;
    screen.Idle(2).Press(tui::kbEnter).Press(tui::kbShiftF1).Command(tui::cmQuit);
    app->Run();
    EXPECT_EQ(help->shown, std::vector<uint16_t>{99});
}

TEST_F(SetupShellTest, FiftyLinesAsksTheTerminalForTheOtherHeight) {
    Start();
    // The command only asks for a size. Resize plays the terminal's answer, and without it the
    // second command would still find 25 lines and ask for 50 again.
    screen.Idle(2)
        .Press(tui::kbEnter)
        .Command(cmToggleLines)
        .Resize(80, 50)
        .Command(cmToggleLines)
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_EQ(screen.SizeRequests(), (std::vector<tui::Point>{{80, 50}, {80, 25}}));
}

TEST_F(SetupShellTest, NewOpenAndClipboardWindows) {
    writeFile("NOTES.TXT", "eine Zeile\r\n");
    Start();
    screen.Idle(2)
        .Press(tui::kbEnter)
        .Command(tui::cmNew)
        .Check([this] {
            auto* window = dynamic_cast<tui::EditWindow*>(app->GetDesktop()->Current());
            // A failed ASSERT leaves only this lambda, which keeps the null pointer from being
            // used; the rest of the script still runs.
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->GetTitle(80), "Untitled");
            EXPECT_EQ(window->GetBounds(), app->GetDesktop()->GetExtent());
        })
        .Command(tui::cmOpen)
        .Check([this] { EXPECT_TRUE(screen.Find("Open file")); })
        .TypeText("NOTES.TXT")
        .Press(tui::kbEnter)
        .Check([this] {
            auto* window = dynamic_cast<tui::EditWindow*>(app->GetDesktop()->Current());
            ASSERT_NE(window, nullptr);
            EXPECT_NE(window->GetTitle(80).find("NOTES.TXT"), std::string::npos);
            EXPECT_TRUE(screen.Find("eine Zeile"));
            // The clipboard window exists from the start but stays hidden until its command shows
            // it.
            EXPECT_FALSE(app->ClipboardWindow()->GetState(tui::sfVisible));
        })
        .Command(cmShowClipboard)
        .Check([this] {
            EXPECT_EQ(app->GetDesktop()->Current(), app->ClipboardWindow());
            EXPECT_TRUE(app->ClipboardWindow()->GetState(tui::sfVisible));
            EXPECT_TRUE(screen.Find("Clipboard"));
        })
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(SetupShellTest, TileCascadesAndCascadeTiles) {
    Start();
    tui::Rect first;
    tui::Rect second;
    // Reads the bounds of the two new windows in the order in which the desktop lists them. Hidden
    // windows are skipped, because the clipboard is an edit window on the same desktop.
    const auto take = [&] {
        tui::Desktop* desktop = app->GetDesktop();
        std::vector<tui::Rect> bounds;
        for (tui::View* v = desktop->First(); v != nullptr; v = desktop->Next(v)) {
            if (dynamic_cast<tui::EditWindow*>(v) != nullptr && v->GetState(tui::sfVisible)) {
                bounds.push_back(v->GetBounds());
            }
        }
        // Stops before the two elements are read if the count is wrong. It returns from this
        // lambda only, not from the test.
        ASSERT_EQ(bounds.size(), 2u);
        first = bounds[0];
        second = bounds[1];
    };
    screen.Idle(2)
        .Press(tui::kbEnter)
        .Command(tui::cmNew)
        .Command(tui::cmNew)
        .Press(tui::CtrlFunctionKey(6))
        .Check([&] {
            take();
            // Cascaded: one row and column apart, both reaching the bottom-right corner.
            EXPECT_EQ(second.a - first.a, (tui::Point{1, 1}));
            EXPECT_EQ(first.b, second.b);
        })
        .Press(tui::CtrlFunctionKey(7))
        .Check([&] {
            take();
            // Tiled: side by side, each half of the desktop.
            EXPECT_EQ(first.a.y, second.a.y);
            // On 80 columns the two widths have to add up to 80, so the windows leave no gap.
            EXPECT_EQ(first.Width() + second.Width(), app->GetDesktop()->Size().x);
        })
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(SetupShellTest, QuitAsksAboutAModifiedEditorAndCancelKeepsRunning) {
    Start();
    bool asked = false;
    // Esc at the question cancels quitting, and the idle passes show that the loop is still
    // running. The second quit is answered with No, which drops the text and ends the run.
    screen.Idle(2)
        .Press(tui::kbEnter)
        .Command(tui::cmNew)
        .TypeText("x")
        .Command(tui::cmQuit)
        .Check([&] { asked = screen.Find("Save untitled file?").has_value(); })
        .Press(tui::kbEsc)
        .Idle(2)
        .Check([this] { EXPECT_FALSE(screen.Find("Save untitled file?")); })
        .Command(tui::cmQuit)
        .Press(AltKeyFor('n'));
    app->Run();
    EXPECT_TRUE(asked);
    // If the first quit had ended the application, the later steps would still be waiting in the
    // script.
    EXPECT_TRUE(screen.ScriptDone());
}

TEST_F(SetupShellTest, ListCommandsOpenANewWindowEachWithTheirContext) {
    writeFile("KESTRUNE.CFG", "User = NAMEN.TXT\r\n");
    writeFile("NAMEN.TXT", "Hugo Hase, 2:240/5.1\r\n");
    Start();
    int windows = 0;
    // Counts from zero at each call, since it is used at several points of the script. The
    // clipboard window is left out because it is an edit window too.
    const auto count = [&] {
        windows = 0;
        for (tui::View* v = app->GetDesktop()->First(); v != nullptr;
             v = app->GetDesktop()->Next(v)) {
            windows += v != app->ClipboardWindow() && dynamic_cast<tui::EditWindow*>(v) ? 1 : 0;
        }
    };
    screen.Idle(2)
        .Press(tui::kbEnter)
        .Command(cmEditUserList)
        .Command(cmEditUserList)
        .Check([&] {
            count();
            // Both commands named the same file, and each still got a window of its own.
            EXPECT_EQ(windows, 2);
            EXPECT_TRUE(screen.Find("Hugo Hase"));
            EXPECT_EQ(app->GetDesktop()->Current()->HelpCtx(), 20007);
        })
        // No area list yet: the question, and after No the editor's read error.
        .Command(cmEditAreaList)
        .Check([this] { EXPECT_TRUE(screen.Find("AREAS-Datei im aktuellen")); })
        .Press(AltKeyFor('n'))
        .Check([this] { EXPECT_TRUE(screen.Find("Error reading file")); })
        .Press(tui::kbEnter)
        .Check([&] {
            count();
            // The window that could not read its file is not left on the desktop, so only the two
            // user lists remain.
            EXPECT_EQ(windows, 2);
        })
        // Yes creates it empty.
        .Command(cmEditAreaList)
        .Press(tui::kbEnter)
        .Check([&] {
            count();
            // The two user lists and the area list that Yes has just created.
            EXPECT_EQ(windows, 3);
            EXPECT_EQ(app->GetDesktop()->Current()->HelpCtx(), 20008);
        })
        .Command(cmEditDomainMapping)
        .Check([this] { EXPECT_EQ(app->GetDesktop()->Current()->HelpCtx(), 20027); })
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_TRUE(exists("AREAS.TXT"));
    EXPECT_EQ(readFile("AREAS.TXT"), "");
}

}  // namespace
