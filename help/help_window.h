// The help window of the setup program and the viewer inside it, and how a help request opens
// one: a fresh help file for every request, a modal window for the contexts of dialogs and
// fields, and one movable window on the desktop for the index.
//
// For the program's help routing:
//
//   // Dialog mode (context 0 or >= 100): runs modally, frees the window; always consumed.
//   // Window mode (1 to 99): brings `desk.window` to front and switches it when it is still on
//   // the desktop, else opens and inserts a new one and records it; false when none opens.
//   bool consumed = ShowHelpWindow(HelpFileName(), context, desk);
//
// `desk` is the HelpDesk that the program keeps: the window-mode window, where the last one
// stood, and whether a dialog-mode help window is executing (help requests then go to its viewer).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "help/help_browser.h"
#include "tui/scroller.h"
#include "tui/window.h"

enum class HelpWindowMode {
    Window,  // contexts 1 to 99: movable, its place kept for the next one
    Dialog,  // context 0 and contexts from 100: 78 columns wide, centred, run modally
};

// The mode a context is shown in.
HelpWindowMode HelpWindowModeFor(uint16_t context);

// The bounds of the last window-mode help window when it was freed, for the rest of the run;
// at first (-1, 0)-(50, 18): not placed yet, 50 by 18. Shared by the desk and its windows, since
// the program frees its windows after whatever holds the desk.
using SavedHelpBounds = std::shared_ptr<tui::Rect>;
SavedHelpBounds FirstHelpBounds();

// A scroller that shows one help topic with its colours and links and moves between topics.
class HelpViewer : public tui::Scroller {
public:
    // Owns the help file; shows the context's topic with link 1 selected.
    HelpViewer(const tui::Rect& bounds, tui::ScrollBar* hScrollBar, tui::ScrollBar* vScrollBar,
               std::unique_ptr<HelpFile> file, uint16_t context);

    HelpBrowser& Browser() { return browser_; }

    // Shows another topic, records it for GoBack, scrolls to its start and redraws.
    void SwitchToTopic(uint16_t context);
    // Back to the previous topic with the link selected there; nothing in the first topic.
    void GoBack();
    // Scrolls so that the selected link can be seen.
    void ShowSelectedLink();

    void Draw() override;
    void ChangeBounds(const tui::Rect& bounds) override;
    void HandleEvent(tui::Event& event) override;
    tui::Palette GetPalette() const override;

private:
    bool HandleKey(const tui::KeyEvent& key);
    bool HandleMouse(const tui::Event& event);
    void ShowTopicStart();

    HelpBrowser browser_;
};

class HelpWindow : public tui::Window {
public:
    // Places the window by its mode (window mode: at savedBounds) and fills it with a viewer on
    // the help file, which it owns from now on.
    HelpWindow(std::unique_ptr<HelpFile> file, uint16_t context, HelpWindowMode mode,
               SavedHelpBounds savedBounds);
    // A window-mode window leaves its bounds in savedBounds.
    ~HelpWindow() override;

    HelpWindowMode Mode() const { return mode_; }
    HelpViewer* Viewer() const { return viewer_; }

    tui::Palette GetPalette() const override;

private:
    HelpWindowMode mode_;
    SavedHelpBounds savedBounds_;
    HelpViewer* viewer_ = nullptr;
};

// What the help requests of one program share.
struct HelpDesk {
    // The window opened last in window mode; it turns null when the window is freed.
    tui::ViewRef<HelpWindow> window;
    SavedHelpBounds savedBounds = FirstHelpBounds();
    // True while a dialog-mode help window that ShowHelpWindow opened is executing.
    bool modalRunning = false;
};

// The help file beside the running program.
// When there is none, the one in the package's data directory (FindHelpFile).
std::string HelpFileName();

// Opens `fileName` anew and makes a window for the context (mode by HelpWindowModeFor,
// resizable and zoomable, titled "Kestrune Help"), not yet inserted. When the file cannot be
// opened or is no help file, an error box says so and null is returned. A window-mode window
// stands at savedBounds and leaves its bounds there (null: the first place, kept by no one).
std::unique_ptr<HelpWindow> OpenHelpWindow(const std::string& fileName, uint16_t context,
                                           SavedHelpBounds savedBounds = nullptr);

// Shows help for the context as described at the top; true when the request is done with.
bool ShowHelpWindow(const std::string& fileName, uint16_t context, HelpDesk& desk);
