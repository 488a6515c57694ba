// The program: layout of its standard parts, the event source, idle work and painting.
#include "tui/program.h"

#include <string_view>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/keys.h"
#include "tui/menu_bar.h"
#include "tui/paint_target.h"
#include "tui/palette.h"
#include "tui/status_line.h"

namespace tui {

namespace {

Program* currentProgram = nullptr;

// How long one pass waits for input; idle work runs about this often. (The screen makes the
// double presses and the auto-repeat of a held button.)
constexpr int IdleTimeoutMs = 50;

constexpr std::string_view TooSmallNotice = "Terminal too small: 80x24 needed";

Rect LayoutBounds(Point screen) {
    return Rect(0, 0, std::max(screen.x, Program::MinimumSize.x),
                std::max(screen.y, Program::MinimumSize.y));
}

}  // namespace

Program::Program(Screen& screen)
    : Group(LayoutBounds(screen.Size())), screen_(screen), previous_(currentProgram) {
    currentProgram = this;
    screenSize_ = screen.Size();
    SetPaletteMode(screen.Colours());
    // Not active itself: a window becomes active when it is selected, so one inserted hidden or
    // behind the others does not count as the active window (its editor's commands stay off).
    state_ |= sfSelected | sfFocused;
    SetDesktop(std::make_unique<Desktop>(GetExtent()));
    SetRepaintWanted(true);
}

Program::~Program() {
    DestroyChildren();
    FlushDisposed();
    currentProgram = previous_;
}

Program* Program::Current() {
    return currentProgram;
}

Desktop* Program::SetDesktop(std::unique_ptr<Desktop> desktop) {
    if (desktop_ != nullptr) {
        Delete(desktop_);
    }
    desktop_ = desktop ? Insert(std::move(desktop)) : nullptr;
    if (desktop_ != nullptr) {
        desktop_->PutInFrontOf(nullptr);
        desktop_->SetGrowMode(gfGrowHiX | gfGrowHiY);
        desktop_->Select();
        SetCurrent(desktop_);
    }
    Layout();
    return desktop_;
}

MenuBar* Program::SetMenuBar(std::unique_ptr<MenuBar> menuBar) {
    if (menuBar_ != nullptr) {
        Delete(menuBar_);
    }
    menuBar_ = menuBar ? Insert(std::move(menuBar)) : nullptr;
    menuBarView_ = menuBar_;
    if (menuBar_ != nullptr) {
        menuBar_->PutInFrontOf(desktop_);
        menuBar_->SetGrowMode(gfGrowHiX);
    }
    Layout();
    return menuBar_;
}

StatusLine* Program::SetStatusLine(std::unique_ptr<StatusLine> statusLine) {
    if (statusLine_ != nullptr) {
        Delete(statusLine_);
    }
    statusLine_ = statusLine ? Insert(std::move(statusLine)) : nullptr;
    if (statusLine_ != nullptr) {
        statusLine_->PutInFrontOf(desktop_);
        statusLine_->SetGrowMode(gfGrowLoY | gfGrowHiX | gfGrowHiY);
    }
    Layout();
    return statusLine_;
}

void Program::Layout() {
    int top = menuBarView_ != nullptr ? 1 : 0;
    int bottom = statusLine_ != nullptr ? size_.y - 1 : size_.y;
    if (menuBarView_ != nullptr) {
        menuBarView_->ChangeBounds(Rect(0, 0, size_.x, 1));
    }
    if (statusLine_ != nullptr) {
        statusLine_->ChangeBounds(Rect(0, size_.y - 1, size_.x, size_.y));
    }
    if (desktop_ != nullptr) {
        desktop_->ChangeBounds(Rect(0, top, size_.x, bottom));
    }
}

bool Program::TooSmall() const {
    return screenSize_.x < MinimumSize.x || screenSize_.y < MinimumSize.y;
}

void Program::TakeScreenSize() {
    screenSize_ = screen_.Size();
    // While the screen is too small the layout stays as it was, so that nothing is squeezed
    // and lost; it follows again once the screen is large enough.
    if (!TooSmall() && screenSize_ != size_) {
        ChangeBounds(Rect(Point{}, screenSize_));
    }
    SetRepaintWanted(true);
}

void Program::Run() {
    SetState(sfModal, true);
    PushModal(this);
    Execute();
    PopModal();
    SetState(sfModal, false);
}

void Program::PutEvent(const Event& event) {
    pending_.push_back(event);
}

void Program::GetEvent(Event& event) {
    FlushDisposed();
    if (!pending_.empty()) {
        event = pending_.front();
        pending_.pop_front();
    } else {
        FetchEvent(event);
    }
    if (event.what == evBroadcast && event.message.command == cmScreenResized) {
        TakeScreenSize();
        event = Event{};
    } else if (event.what == evKeyDown && event.keyDown.code == CtrlKeyFor('Z')) {
        // Ctrl-Z arrives as a key in raw mode: hand the terminal to the shell until resumed.
        screen_.Suspend();
        screen_.Resume();
        TakeScreenSize();
        event = Event{};
    } else if (TooSmall() && (event.what & (evMouse | evKeyboard)) != 0) {
        // Only the ways out still work while the notice stands. A box or dialog running
        // modally is cancelled first and the key handed on to the run around it, so the quit
        // reaches the program with its usual questions.
        const bool quit = event.what == evKeyDown && (event.keyDown.code == AltKeyFor('x') ||
                                                      event.keyDown.code == CtrlKeyFor('C'));
        if (quit && TopView() != this) {
            PutEvent(event);
            EndModal(cmCancel);
            event = Event{};
        } else {
            event = Event{};
            if (quit) {
                event.what = evCommand;
                event.message.command = cmQuit;
            }
        }
    }
    if (statusLine_ != nullptr &&
        (event.what == evKeyDown ||
         (event.what == evMouseDown && ChildAt(event.mouse.where) == statusLine_))) {
        statusLine_->HandleEvent(event);
    }
}

void Program::FetchEvent(Event& event) {
    if (RepaintWanted()) {
        Paint();
    }
    event = Event{};
    if (screen_.NextEvent(event, IdleTimeoutMs)) {
        // Views need not report every change: a pass that handled an event paints again.
        SetRepaintWanted(true);
        return;
    }
    event = Event{};
    Idle();
}

void Program::Idle() {
    if (statusLine_ != nullptr) {
        statusLine_->Update();
    }
    if (TakeCommandSetChanged()) {
        Message(this, evBroadcast, cmCommandSetChanged, nullptr);
    }
}

void Program::HandleEvent(Event& event) {
    Group::HandleEvent(event);
    if (event.what == evCommand && event.message.command == cmQuit) {
        EndModal(cmQuit);
        ClearEvent(event);
    }
}

Palette Program::GetPalette() const {
    return ApplicationPalette(PaletteMode());
}

View* Program::InsertWindow(std::unique_ptr<View> window) {
    if (!window || desktop_ == nullptr || !window->Valid(cmValid)) {
        return nullptr;
    }
    return desktop_->Insert(std::move(window));
}

uint16_t Program::ExecuteDialog(std::unique_ptr<View> dialog) {
    if (!dialog || !dialog->Valid(cmValid)) {
        return cmCancel;
    }
    // While a menu box is open in front of the desktop (F1 on a menu item), the dialog goes in
    // front of it, or it could not be read.
    const bool menuOpen = dynamic_cast<MenuBox*>(Last()) != nullptr;
    Group* owner = desktop_ != nullptr && !menuOpen ? static_cast<Group*>(desktop_) : this;
    return owner->ExecView(*dialog);
}

void Program::Paint() {
    if (grid_.Width() != screenSize_.x || grid_.Height() != screenSize_.y) {
        grid_.Resize(screenSize_.x, screenSize_.y);
    }
    for (int y = 0; y < grid_.Height(); ++y) {
        for (int x = 0; x < grid_.Width(); ++x) {
            grid_.At(x, y) = Cell{};
        }
    }
    if (TooSmall()) {
        for (size_t i = 0; i < TooSmallNotice.size() && int(i) < grid_.Width(); ++i) {
            if (grid_.Height() > 0) {
                grid_.At(int(i), 0).ch = uint8_t(TooSmallNotice[i]);
            }
        }
        screen_.Present(grid_, Point{}, false, CursorShape::Normal);
    } else {
        {
            PaintScope scope(PaintTarget{&grid_, Point{}, Rect(Point{}, screenSize_)});
            Draw();
        }
        PlaceCursor();
    }
    // Only now: what the views asked for while drawing (a cursor placed in Draw) is on the
    // screen already, and keeping the request would paint again on every idle pass.
    SetRepaintWanted(false);
}

void Program::PlaceCursor() {
    View* leaf = this;
    while (Group* group = dynamic_cast<Group*>(leaf)) {
        if (group->Current() == nullptr) {
            break;
        }
        leaf = group->Current();
    }
    bool visible = leaf != this && leaf->GetState(sfCursorVis | sfFocused);
    Point where = leaf->MakeGlobal(leaf->Cursor());
    visible = visible && leaf->GetScreenBounds().Contains(where);
    // Hidden when any owner clips it or a view in front covers it.
    for (View* v = leaf; visible && v->Owner() != nullptr; v = v->Owner()) {
        Group* owner = v->Owner();
        visible = owner->GetScreenBounds().Contains(where);
        for (View* front = owner->Next(v); visible && front != nullptr;
             front = owner->Next(front)) {
            if ((front->State() & sfVisible) && front->GetScreenBounds().Contains(where)) {
                visible = false;
            }
        }
    }
    screen_.Present(grid_, visible ? where : Point{}, visible,
                    leaf->GetState(sfCursorIns) ? CursorShape::Block : CursorShape::Normal);
}

}  // namespace tui
