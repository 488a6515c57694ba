// Tessaro's application: menu bar, status line, heap indicator and clipboard; the commands it
// carries out itself, the about box that opens by itself once, and the routing of help
// requests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "setup/edit_settings.h"
#include "setup/heap_indicator.h"
#include "setup/list_files.h"
#include "tui/edit_window.h"
#include "tui/program.h"

// How help is shown; the help window provides it, tests put in their own.
class HelpShower {
public:
    virtual ~HelpShower() = default;
    // Shows help for the context in the mode the context calls for; true when the request is
    // done with, false when it is to go on to the focused view.
    virtual bool Show(uint16_t context) = 0;
    // True while a help window runs modally: it answers help requests itself then.
    virtual bool ModalRunning() const = 0;
    virtual bool IsHelpWindow(const tui::View* view) const = 0;
};

// The help window of the help file beside the program.
std::unique_ptr<HelpShower> MakeHelpWindowShower();

class SetupApplication : public tui::Application, public SettingsUi, public ListFileUi {
public:
    // The screen must outlive the application. Without a shower, help goes to the help window.
    SetupApplication(tui::Screen& screen, std::string programDirectory, std::string configFileName,
                     std::unique_ptr<HelpShower> help = nullptr);
    ~SetupApplication() override;

    // Arms the about box and runs the event loop until the quit command is accepted.
    void Run();

    // Help requests are seen here, when they are fetched, before any view sees them.
    void GetEvent(tui::Event& event) override;
    // The heap indicator first, then the framework's idle work.
    void Idle() override;
    void HandleEvent(tui::Event& event) override;

    // A file editor window over the whole desktop (untitled for an empty name), hidden unless
    // visible, with the help context unless 0; null when it could not be made (the editor has
    // then reported why).
    tui::EditWindow* OpenEditWindow(const std::string& fileName, bool visible,
                                    uint16_t helpContext);

    HeapIndicator* GetHeapIndicator() const { return heap_; }
    tui::EditWindow* ClipboardWindow() const { return clipboard_; }
    const std::string& ConfigFile() const { return configFileName_; }

    // The boxes and dialogs of the settings edits and list commands.
    bool AskYesNo(std::string_view message) override;
    void ShowError(std::string_view message) override;
    bool RunGeneralDialog(GeneralSettings& settings) override;
    bool RunPathsDialog(PathSettings& settings) override;
    bool OpenEditWindow(const std::string& fileName, uint16_t helpContext) override;

private:
    void RouteHelp(tui::Event& event);
    // True when the command was one of the application's own.
    bool DoCommand(uint16_t command);
    void OpenFile();
    void ToggleLines();
    void ShowClipboard();

    std::string programDirectory_;
    std::string configFileName_;
    std::unique_ptr<HelpShower> help_;
    HeapIndicator* heap_ = nullptr;
    tui::EditWindow* clipboard_ = nullptr;
    // The about box opens by itself on the second pass of the event loop: arming is set just
    // before the loop, gives way to pending on the first pass, and pending turns the second
    // pass into cmAbout.
    bool arming_ = false;
    bool pending_ = false;
};
