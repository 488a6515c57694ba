// The setup program in the memory screen: an application on a scratch gateway directory with
// help requests recorded instead of shown, and helpers to read the screen.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scratch_dir.h"
#include "setup/setup_application.h"
#include "tui/memory_screen.h"

// Records the help requests; Show consumes them unless told not to.
class RecordingHelp : public HelpShower {
public:
    bool Show(uint16_t context) override {
        shown.push_back(context);
        return consume;
    }
    bool ModalRunning() const override { return modal; }
    bool IsHelpWindow(const tui::View* view) const override {
        return view != nullptr && view == helpWindow;
    }

    std::vector<uint16_t> shown;
    bool consume = true;
    bool modal = false;
    const tui::View* helpWindow = nullptr;
};

class SetupScreenTest : public ScratchDir {
protected:
    void SetUp() override {
        ScratchDir::SetUp();
        enter();
    }
    void TearDown() override {
        app.reset();
        EXPECT_EQ(screen.Verdict(), "");
        ScratchDir::TearDown();
    }

    // Makes the application on the scratch directory (its program directory) and the file.
    void Start(const std::string& configName = "KESTRUNE.CFG") {
        auto recorder = std::make_unique<RecordingHelp>();
        help = recorder.get();
        app = std::make_unique<SetupApplication>(screen, dir_ + "/", path(configName),
                                                 std::move(recorder));
    }

    // The screen row of a dialog row: the desktop begins below the menu bar.
    static int Row(int desktopRow) { return desktopRow + 1; }

    // Prints the screen, for finding out what a failing test saw.
    std::string ScreenText() const {
        std::string text;
        for (int y = 0; y < screen.Size().y; ++y) {
            text += screen.RowText(y) + "\n";
        }
        return text;
    }

    tui::MemoryScreen screen{80, 25};
    RecordingHelp* help = nullptr;
    std::unique_ptr<SetupApplication> app;
};
