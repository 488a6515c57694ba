// Tessaro's application object and its own commands.
#include "setup/setup_application.h"

#include <utility>

#include "setup/about_box.h"
#include "setup/help_routing.h"
#include "setup/settings_dialogs.h"
#include "setup/setup_boxes.h"
#include "setup/setup_menu.h"
#include "tui/data_binding.h"
#include "tui/desktop.h"
#include "tui/editor.h"
#include "tui/file_dialog.h"
#include "tui/file_editor.h"
#include "tui/menu_bar.h"
#include "tui/status_line.h"

namespace {

// The history list of the "Open file" name line.
constexpr uint8_t OpenFileHistory = 100;

// Runs a dialog bound to a record on the desktop; after OK its values go back into the record.
bool RunBoundDialog(tui::Desktop& desktop, tui::Dialog& dialog) {
    // The Make functions only bind the controls, so without this call the dialog would open
    // without the record's values.
    tui::LoadBindings(dialog);
    const uint16_t result = desktop.ExecView(dialog);
    // Any other result leaves the record as it was, and the caller learns from false that there is
    // nothing to save.
    if (result != tui::cmOK) {
        return false;
    }
    tui::StoreBindings(dialog);
    return true;
}

}  // namespace

SetupApplication::SetupApplication(tui::Screen& screen, std::string programDirectory,
                                   std::string configFileName, std::unique_ptr<HelpShower> help)
    : Application(screen),
      programDirectory_(std::move(programDirectory)),
      configFileName_(std::move(configFileName)),
      help_(help ? std::move(help) : MakeHelpWindowShower()) {
    // The menu bar takes row 0 and the status line the last row: on a screen of 80 by 25 that is
    // (0,24)-(80,25).
    SetMenuBar(std::make_unique<tui::MenuBar>(tui::Rect(0, 0, Size().x, 1), SetupMenu()));
    SetStatusLine(std::make_unique<tui::StatusLine>(tui::Rect(0, Size().y - 1, Size().x, Size().y),
                                                    SetupStatusLine()));
    // The clipboard is an ordinary untitled editor window that stays hidden until ShowClipboard
    // brings it up. If it could not be made, the pointer stays null and no clipboard is set.
    clipboard_ = OpenEditWindow("", false, 0);
    if (clipboard_ != nullptr) {
        tui::Editor::SetClipboard(clipboard_->Editor());
    }
    // Shares row 0 with the menu bar, at its right end. The application owns the indicator; heap_
    // only points to it.
    heap_ = Insert(std::make_unique<HeapIndicator>(
        tui::Rect(Size().x - HeapIndicator::Width, 0, Size().x, 1)));
}

SetupApplication::~SetupApplication() {
    // The clipboard pointer is shared by the editors and not tied to this object, so it is cleared
    // before its window goes. The children are destroyed by hand because help_, a member, would
    // otherwise be gone before the base class destructor got to them.
    tui::Editor::SetClipboard(nullptr);
    // The windows go before the help shower that may still refer to one of them.
    DestroyChildren();
}

void SetupApplication::Run() {
    // Set only here, so events passed to HandleEvent without Run do not bring up the about box.
    arming_ = true;
    Application::Run();
}

void SetupApplication::GetEvent(tui::Event& event) {
    Application::GetEvent(event);
    RouteHelp(event);
}

void SetupApplication::RouteHelp(tui::Event& event) {
    // A modal help window deals with F1 and Shift-F1 itself.
    if (help_->ModalRunning()) {
        return;
    }
    const tui::View* window = GetDesktop() != nullptr ? GetDesktop()->Current() : nullptr;
    const std::optional<uint16_t> context =
        RequestedHelpContext(event, help_->IsHelpWindow(window), GetHelpCtx());
    // When Show declines, the event is left untouched and travels on to the views as usual.
    if (context && help_->Show(*context)) {
        ClearEvent(event);
    }
}

void SetupApplication::Idle() {
    if (heap_ != nullptr) {
        heap_->Update();
    }
    Application::Idle();
}

void SetupApplication::HandleEvent(tui::Event& event) {
    // The framework has its turn first, so the code below sees the event as the framework leaves
    // it.
    Application::HandleEvent(event);
    // Broadcasts reach the application as messages (the idle work's among them), not as passes
    // of the event loop, so they do not count for the about box.
    if (event.what == tui::evBroadcast) {
        return;
    }
    // This test has to stay above the one for arming_. The first pass finds pending_ false and
    // sets it at the end; the second finds it true and opens the box. In the other order both
    // would happen in the first pass.
    if (pending_) {
        // Cleared before DoCommand runs the modal box, so that a call arriving while the box is
        // open finds nothing pending.
        pending_ = false;
        event = tui::Event{};
        event.what = tui::evCommand;
        event.message.command = cmAbout;
    }
    if (event.what == tui::evCommand && DoCommand(event.message.command)) {
        ClearEvent(event);
    }
    if (arming_) {
        arming_ = false;
        pending_ = true;
    }
}

// True means the command was recognised, not that it succeeded: a cancelled file dialog still
// counts as handled. False leaves the event uncleared.
bool SetupApplication::DoCommand(uint16_t command) {
    switch (command) {
        case tui::cmNew:
            OpenEditWindow("", true, 0);
            return true;
        case tui::cmOpen:
            OpenFile();
            return true;
        case cmAbout:
            ExecuteDialog(MakeAboutBox());
            return true;
        case cmEditUserList:
            // Passing *this lets the list and settings code ask questions and open windows through
            // the interfaces this class implements.
            OpenListFile(ListFile::Users, configFileName_, programDirectory_, *this);
            return true;
        case cmEditAreaList:
            OpenListFile(ListFile::Areas, configFileName_, programDirectory_, *this);
            return true;
        case cmEditDomainMapping:
            OpenListFile(ListFile::DomainMapping, configFileName_, programDirectory_, *this);
            return true;
        case cmToggleLines:
            ToggleLines();
            return true;
        case cmShowClipboard:
            ShowClipboard();
            return true;
        case cmGeneralSettings:
            EditSettings(SettingsDialog::General, configFileName_, *this);
            return true;
        case cmPathSettings:
            EditSettings(SettingsDialog::Paths, configFileName_, *this);
            return true;
        default:
            return false;
    }
}

void SetupApplication::OpenFile() {
    tui::FileDialog dialog("*.*", "Open file", "~N~ame", tui::fdOpenButton, OpenFileHistory);
    // The dialog is a local object that outlives its run, so the chosen name can still be read
    // from it after it has closed.
    if (GetDesktop()->ExecView(dialog) != tui::cmCancel) {
        OpenEditWindow(dialog.FileName(), true, 0);
    }
}

// The terminal is asked for 50 rows, or for 25 again; one that does not resize ignores it.
void SetupApplication::ToggleLines() {
    const tui::Point size = GetScreen().Size();
    // 80 by 25 becomes 80 by 50, and 80 by 50 goes back to 80 by 25. A height in between, such as
    // 43, goes up to 50 first; the width is kept.
    GetScreen().RequestSize(size.x, size.y < 50 ? 50 : 25);
}

void SetupApplication::ShowClipboard() {
    if (clipboard_ != nullptr) {
        clipboard_->Show();
        clipboard_->Select();
    }
}

tui::EditWindow* SetupApplication::OpenEditWindow(const std::string& fileName, bool visible,
                                                  uint16_t helpContext) {
    // Visibility and help context are set before the window is inserted, so a hidden one is
    // already hidden when it reaches the desktop. InsertWindow takes ownership, and callers get a
    // plain pointer that may be null.
    auto window =
        std::make_unique<tui::EditWindow>(GetDesktop()->GetExtent(), fileName, tui::wnNoNumber);
    if (!visible) {
        window->Hide();
    }
    if (helpContext != 0) {
        window->SetHelpCtx(helpContext);
    }
    return InsertWindow(std::move(window));
}

bool SetupApplication::OpenEditWindow(const std::string& fileName, uint16_t helpContext) {
    return OpenEditWindow(fileName, true, helpContext) != nullptr;
}

bool SetupApplication::AskYesNo(std::string_view message) {
    // The leading :: picks the free function. Without it the name would find this method, which
    // would call itself without end.
    return ::AskYesNo(message);
}

void SetupApplication::ShowError(std::string_view message) {
    ShowErrorBox(message);
}

bool SetupApplication::RunGeneralDialog(GeneralSettings& settings) {
    // The dialog holds pointers into `settings` and is destroyed on return, after RunBoundDialog
    // has stored the values.
    std::unique_ptr<tui::Dialog> dialog = MakeGeneralDialog(settings);
    return RunBoundDialog(*GetDesktop(), *dialog);
}

bool SetupApplication::RunPathsDialog(PathSettings& settings) {
    std::unique_ptr<tui::Dialog> dialog = MakePathsDialog(settings);
    return RunBoundDialog(*GetDesktop(), *dialog);
}
