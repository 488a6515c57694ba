// tuidemo: a desktop with a menu, text windows, a dialog with every control and message
// boxes, to try the framework by hand (and to drive it in the pty tests and the benchmark).
#pragma once

#include "tui/demo/demo_views.h"
#include "tui/program.h"

namespace tui {

// The demo's commands.
enum : uint16_t {
    cmControlsDialog = 100,
    cmMessageDemo = 101,
    cmInputDemo = 102,
    cmNewWindow = 103,
    cmAbout = 104,
    cmToggleLines = 205,
};

class DemoApp : public Application {
public:
    // With two overlapping text windows on the desktop.
    explicit DemoApp(Screen& screen);

    void HandleEvent(Event& event) override;

    const DemoRecord& Record() const { return record_; }

private:
    void NewWindow();
    void ControlsDialog();
    void MessageDemo();
    void InputDemo();
    void OpenFile();
    void ToggleLines();

    DemoRecord record_;
    int windows_ = 0;
};

// Runs the demo on the terminal; the exit code of the program.
int RunDemo();

}  // namespace tui
