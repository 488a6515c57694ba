// A small editor on the framework for the editor's pty tests: every file named on the command
// line in an edit window, a menu bar with the file, edit and window commands, a status line and
// the hidden clipboard window (command 206 shows it). Not installed.
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/file_editor.h"
#include "tui/menu.h"
#include "tui/menu_bar.h"
#include "tui/program.h"
#include "tui/screen_ncurses.h"
#include "tui/status_line.h"

namespace {

constexpr uint16_t cmShowClipboard = 206;

// Adds one command to the framework's program: showing the clipboard window that main() inserts
// and hides. Everything else goes through the base class unchanged.
class EditorProgram : public tui::Program {
public:
    using tui::Program::Program;

    // The base class handles the event first. The clipboard command is acted on only if the event
    // is still an evCommand afterwards and the clipboard reference is set, so a failed window
    // insertion in main() leaves the command without effect here.
    void HandleEvent(tui::Event& event) override {
        tui::Program::HandleEvent(event);
        if (event.what == tui::evCommand && event.message.command == cmShowClipboard && clipboard) {
            // The window was hidden in main(), so it is shown before it is selected. ClearEvent
            // then marks the command as used up.
            clipboard->Show();
            clipboard->Select();
            ClearEvent(event);
        }
    }

    // Empty until main() has inserted the clipboard window, which is why HandleEvent tests it
    // before use.
    tui::ViewRef<tui::EditWindow> clipboard;
};

tui::Menu EditMenu() {
    tui::Menu items = tui::StandardEditMenuItems();
    items.push_back(tui::Separator());
    items.push_back(tui::Item("~F~ind...", tui::cmFind));
    items.push_back(tui::Item("~R~eplace...", tui::cmReplace));
    items.push_back(tui::Item("~S~earch again", tui::cmSearchAgain));
    items.push_back(tui::Separator());
    items.push_back(tui::Item("Show c~l~ipboard", cmShowClipboard));
    return items;
}

// Takes the program's size once and places the bars from it. The right and bottom edges of a Rect
// lie outside it: at 80x25 the menu bar covers row 0 and the status line, from 24 to 25, covers
// row 24.
void SetUpMenus(tui::Program& program) {
    const int width = program.Size().x;
    const int height = program.Size().y;
    program.SetMenuBar(std::make_unique<tui::MenuBar>(
        tui::Rect(0, 0, width, 1),
        tui::Menu{
            tui::SubMenu("~F~ile",
                         {tui::Item("~S~ave", tui::cmSave, tui::kbF2, "F2"),
                          tui::Item("Save ~a~s...", tui::cmSaveAs), tui::Separator(),
                          tui::Item("E~x~it", tui::cmQuit, tui::AltKeyFor('X'), "Alt-X")}),
            tui::SubMenu("~E~dit", EditMenu()),
            tui::SubMenu("~W~indow",
                         {tui::Item("~N~ext", tui::cmNext, tui::kbF6, "F6"),
                          tui::Item("~C~lose", tui::cmClose, tui::AltFunctionKey(3), "Alt-F3")}),
        }));
    program.SetStatusLine(std::make_unique<tui::StatusLine>(
        tui::Rect(0, height - 1, width, height),
        std::vector<tui::StatusDef>{{0,
                                     0xFFFF,
                                     {{"~F2~ Save", tui::kbF2, tui::cmSave},
                                      {"~Alt-X~ Exit", tui::AltKeyFor('X'), tui::cmQuit}}}}));
}

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit a write fails (and the save says so) instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    std::unique_ptr<tui::NcursesScreen> screen = tui::NcursesScreen::Open(error);
    if (!screen) {
        std::fprintf(stderr, "tuiedit: %s\n", error.c_str());
        return 2;
    }
    // Built on the screen object and declared after it, so it is destroyed first, while the screen
    // still exists.
    EditorProgram program(*screen);
    SetUpMenus(program);
    const tui::Rect area = program.GetDesktop()->GetExtent();
    // The window is moved into the program, so from here on it is reached through the returned
    // pointer, and only if that is not null.
    if (auto* clipboard = program.InsertWindow(std::make_unique<tui::EditWindow>(area, ""))) {
        clipboard->Hide();
        // A static call: the clipboard belongs to the Editor class rather than to one window. It
        // is set before the file windows are inserted.
        tui::Editor::SetClipboard(clipboard->Editor());
        program.clipboard = tui::ViewRef<tui::EditWindow>(clipboard);
    }
    // Starts at 1 because argv[0] is the program's own name. The windows all get the full desktop
    // area, so they lie on top of each other.
    for (int i = 1; i < argc; ++i) {
        program.InsertWindow(std::make_unique<tui::EditWindow>(area, argv[i]));
    }
    program.Run();
    return 0;
}
