// The demo program: menu, status line, windows and the commands behind them.
#include "tui/demo/demo_app.h"

#include <cstdio>
#include <string>

#include "tui/data_binding.h"
#include "tui/desktop.h"
#include "tui/file_dialog.h"
#include "tui/menu_bar.h"
#include "tui/message_box.h"
#include "tui/screen_ncurses.h"
#include "tui/status_line.h"

namespace tui {

namespace {

constexpr uint8_t OpenHistory = 2;

// The key code and the text shown for it are separate arguments and have to be changed together.
// Keys that DemoStatus lists too carry the same commands there.
Menu DemoMenu() {
    return Menu{
        SubMenu("~F~ile", {Item("~O~pen...", cmOpen, kbF3, "F3"),
                           Item("~N~ew window", cmNewWindow, kbF4, "F4"), Separator(),
                           Item("E~x~it", cmQuit, AltKeyFor('x'), "Alt-X")}),
        SubMenu("~E~dit", StandardEditMenuItems()),
        SubMenu("~D~ialogs",
                {Item("~C~ontrols...", cmControlsDialog, kbF2, "F2"),
                 Item("~M~essage box...", cmMessageDemo), Item("~I~nput box...", cmInputDemo)}),
        SubMenu("~W~indow", {Item("~T~ile", cmTile), Item("C~a~scade", cmCascade),
                             Item("~N~ext", cmNext, kbF6, "F6"), Item("~Z~oom", cmZoom, kbF5, "F5"),
                             Item("~S~ize/Move", cmResize, CtrlFunctionKey(5), "Ctrl-F5"),
                             Item("~C~lose", cmClose, AltFunctionKey(3), "Alt-F3"), Separator(),
                             Item("~2~5/50 lines", cmToggleLines)}),
        SubMenu("~H~elp", {Item("~A~bout...", cmAbout, kbF1, "F1")}),
    };
}

std::vector<StatusDef> DemoStatus() {
    return {StatusDef{0,
                      0xFFFF,
                      {{"~F1~ About", kbF1, cmAbout},
                       {"~F2~ Controls", kbF2, cmControlsDialog},
                       {"~F3~ Open", kbF3, cmOpen},
                       {"~F10~ Menu", kbF10, cmMenu},
                       {"~Alt-X~ Exit", AltKeyFor('x'), cmQuit},
                       {"", kbF5, cmZoom},
                       {"", kbF6, cmNext},
                       {"", AltFunctionKey(3), cmClose},
                       {"", CtrlFunctionKey(5), cmResize}}}};
}

}  // namespace

DemoApp::DemoApp(Screen& screen) : Application(screen) {
    const Point size = Size();
    SetMenuBar(std::make_unique<MenuBar>(Rect(0, 0, size.x, 1), DemoMenu()));
    // Rectangles end before their right and bottom edges: on 80 by 25 cells the status line is (0,
    // 24, 80, 25), the last row.
    SetStatusLine(std::make_unique<StatusLine>(Rect(0, size.y - 1, size.x, size.y), DemoStatus()));
    NewWindow();
    NewWindow();
}

void DemoApp::HandleEvent(Event& event) {
    Application::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
        case cmNewWindow:
            NewWindow();
            break;
        case cmControlsDialog:
            ControlsDialog();
            break;
        case cmMessageDemo:
            MessageDemo();
            break;
        case cmInputDemo:
            InputDemo();
            break;
        case cmOpen:
            OpenFile();
            break;
        case cmToggleLines:
            ToggleLines();
            break;
        case cmAbout:
            MessageBox("\x03Kestrune framework demo\r\r\x03The framework under Tessaro.",
                       mfInformation | mfOKButton);
            break;
        default:
            // Returning here skips ClearEvent, so a command the demo does not know stays in the
            // event for others.
            return;
    }
    ClearEvent(event);
}

void DemoApp::NewWindow() {
    // Eight staggered places, then from the start again: offsets 0, 3 and so on up to 21. The
    // second window gets (5, 2, 55, 14), since 3 / 2 is 1.
    const int offset = (windows_ % 8) * 3;
    // Counts the windows made and is not lowered when one closes. The number passed on runs from 1
    // to 9, and the tenth window is 1 again.
    ++windows_;
    InsertWindow(MakeTextWindow(Rect(2 + offset, 1 + offset / 2, 52 + offset, 13 + offset / 2),
                                (windows_ - 1) % 9 + 1));
}

void DemoApp::ControlsDialog() {
    // The controls are bound to this copy, so Cancel leaves record_ as it was. It is declared
    // before the dialog in order to outlive it, because the bindings are pointers into it.
    DemoRecord edited = record_;
    std::unique_ptr<Dialog> dialog = MakeControlsDialog(edited);
    // The dialog stays owned here, because StoreBindings reads its controls after the run.
    if (GetDesktop()->ExecView(*dialog) == cmOK) {
        StoreBindings(*dialog);
        record_ = edited;
        MessageBox(DescribeRecord(record_), mfInformation | mfOKButton);
    }
}

void DemoApp::MessageDemo() {
    const uint16_t answer = MessageBox("\x03Save the changes?", mfConfirmation | mfYesNoCancel);
    // An answer other than Yes or No is reported as Cancel.
    const char* name = answer == cmYes ? "Yes" : answer == cmNo ? "No" : "Cancel";
    MessageBox(std::string("\x03You chose ") + name + ".", mfInformation | mfOKButton);
}

void DemoApp::InputDemo() {
    // Works on a copy, so the typed text is shown but does not reach record_.
    std::string text = record_.name;
    if (InputBox("Input", "~T~ext", text, 40) == cmOK) {
        MessageBox("\x03You typed:\r\x03" + text, mfInformation | mfOKButton);
    }
}

void DemoApp::OpenFile() {
    FileDialog dialog("*.*", "Open a file", "~N~ame", fdOpenButton, OpenHistory);
    if (GetDesktop()->ExecView(dialog) == cmOK) {
        MessageBox("\x03" + dialog.FileName(), mfInformation | mfOKButton);
    }
}

void DemoApp::ToggleLines() {
    const Point size = GetScreen().Size();
    // Fewer than 50 rows asks for 50, so a 43-row screen grows too; 50 or more asks for 25. The
    // width is kept.
    GetScreen().RequestSize(size.x, size.y < 50 ? 50 : 25);
}

int RunDemo() {
    std::string error;
    std::unique_ptr<NcursesScreen> screen = NcursesScreen::Open(error);
    // With no screen there is nothing to run: the reason goes to stderr and the exit code is 1.
    if (!screen) {
        std::fprintf(stderr, "tuidemo: %s\n", error.c_str());
        return 1;
    }
    {
        // The inner block ends the application before the screen it uses is destroyed.
        DemoApp demo(*screen);
        demo.Run();
    }
    return 0;
}

}  // namespace tui
