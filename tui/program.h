// The program: the group covering the screen with the desktop, the menu bar (row 0) and the
// status line (last row); the source of every event, the idle work and the painter.
#pragma once

#include <deque>
#include <memory>

#include "tui/group.h"
#include "tui/screen.h"

namespace tui {

class Desktop;
class MenuBar;
class StatusLine;

class Program : public Group {
public:
    // The screen must outlive the program. Only one program exists at a time.
    explicit Program(Screen& screen);
    ~Program() override;

    static Program* Current();
    // The smallest screen that is laid out; below it only a notice is drawn.
    static constexpr Point MinimumSize{80, 24};

    Screen& GetScreen() const { return screen_; }
    Desktop* GetDesktop() const { return desktop_; }
    MenuBar* GetMenuBar() const { return menuBar_; }
    StatusLine* GetStatusLine() const { return statusLine_; }
    // Replace the standard parts (the program makes an empty menu bar and status line and a
    // plain desktop). Bounds are set by the program: row 0, the last row, the rows between.
    MenuBar* SetMenuBar(std::unique_ptr<MenuBar> menuBar);
    StatusLine* SetStatusLine(std::unique_ptr<StatusLine> statusLine);
    Desktop* SetDesktop(std::unique_ptr<Desktop> desktop);

    // Runs the event loop until cmQuit is accepted by Valid(cmQuit).
    void Run();

    // The next event for any loop: a put-back one, else the screen's (after painting what was
    // invalidated); when nothing came, the idle work runs and an evNothing is returned. The
    // status line sees every key (and clicks on itself) first.
    virtual void GetEvent(Event& event);
    virtual void PutEvent(const Event& event);
    // Idle work of an empty pass: the status line follows the help context, command set
    // changes are broadcast. Derived programs do their own work and then call this.
    virtual void Idle();

    void HandleEvent(Event& event) override;
    Palette GetPalette() const override;
    // (Inherited GetHelpCtx: the focused view's help context, falling back outward through
    // its owners up to the program.)

    // Validated insertion into the desktop: a window that is not Valid(cmValid) is freed and
    // null is returned.
    View* InsertWindow(std::unique_ptr<View> window);
    template <class T>
    T* InsertWindow(std::unique_ptr<T> window) {
        return static_cast<T*>(InsertWindow(std::unique_ptr<View>(std::move(window))));
    }
    // Runs a dialog modally in the desktop and frees it; cmCancel when it is null or not
    // Valid(cmValid).
    uint16_t ExecuteDialog(std::unique_ptr<View> dialog);

    bool TooSmall() const;
    // Paints the whole tree into the off-screen grid and presents it.
    void Paint();
    // The grid last painted.
    const CellGrid& Grid() const { return grid_; }

private:
    void TakeScreenSize();
    void Layout();
    void FetchEvent(Event& event);
    void PlaceCursor();

    Screen& screen_;
    CellGrid grid_;
    Desktop* desktop_ = nullptr;
    MenuBar* menuBar_ = nullptr;
    View* menuBarView_ = nullptr;  // the same view, for code that needs no menu declarations
    StatusLine* statusLine_ = nullptr;
    std::deque<Event> pending_;
    Point screenSize_;
    Program* previous_ = nullptr;
};

// The classic name of the program with its standard parts.
class Application : public Program {
public:
    using Program::Program;
};

}  // namespace tui
