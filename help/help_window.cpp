// The help window, its viewer and the opening of a help request.
#include "help/help_window.h"

#include "help/help_drawing.h"
#include "platform/process.h"
#include "tui/draw_buffer.h"
#include "tui/message_box.h"
#include "tui/palette.h"
#include "tui/program.h"

namespace {

// The viewer's colours: normal text, link and selected link, from the window's entries 6-8.
constexpr uint8_t ViewerPalette[] = {6, 7, 8};
// Window mode takes the cyan window's colours, dialog mode the grey dialog's.
constexpr uint8_t WindowModePalette[] = {16, 17, 18, 19, 20, 57, 21, 13};
constexpr uint8_t DialogModePalette[] = {32, 33, 34, 35, 36, 38, 40, 13};

// The width of the widest line the help compiler makes: the horizontal scroll range.
constexpr int HelpLineWidth = 78;
// The dialog-mode window is this wide and this many rows lower than the screen.
constexpr int DialogWidth = 78;
constexpr int DialogHeightMargin = 7;

// Without a running program the size falls back to 80 by 25, so that bounds can still be worked
// out.
tui::Point ScreenSize() {
    tui::Program* program = tui::Program::Current();
    return program != nullptr ? program->Size() : tui::Point{80, 25};
}

// Uses no state of its own, so HelpViewer can hand it to the help file as a plain callback. It
// stays silent when no program is running.
void RingBell() {
    if (tui::Program* program = tui::Program::Current()) {
        program->GetScreen().Beep();
    }
}

// Works on a copy of the saved bounds, so the caller's rectangle keeps its "not placed yet" mark.
// A negative left edge is that mark: (-1, 0)-(50, 18) becomes 50 by 18 and, on an 80 by 25 screen,
// moves by (15, 3) to (15, 3)-(65, 21). Dialog bounds start at 0 and skip this step; the
// HelpWindow constructor centres them by option.
tui::Rect InitialBounds(HelpWindowMode mode, const tui::Rect& savedBounds) {
    const tui::Point screen = ScreenSize();
    tui::Rect bounds = mode == HelpWindowMode::Dialog
                           ? tui::Rect(0, 0, DialogWidth, screen.y - DialogHeightMargin)
                           : savedBounds;
    if (bounds.a.x < 0) {
        // The mark must go before the width is measured, or the window would come out 51 columns
        // wide instead of 50.
        bounds.a.x = 0;
        bounds.Move((screen.x - bounds.Width()) / 2, (screen.y - bounds.Height()) / 2);
    }
    return bounds;
}

const char* TitleFor(HelpWindowMode mode) {
    return mode == HelpWindowMode::Dialog ? "Help-Dialog" : "Help";
}

}  // namespace

// Both ends belong to window mode: 1 and 99 give Window, 0 and 100 give Dialog.
HelpWindowMode HelpWindowModeFor(uint16_t context) {
    return context >= 1 && context <= 99 ? HelpWindowMode::Window : HelpWindowMode::Dialog;
}

// Each call makes a new rectangle, so windows share a place only when they are given the same
// pointer. The left edge of -1 is tested by both InitialBounds and the HelpWindow constructor.
SavedHelpBounds FirstHelpBounds() {
    return std::make_shared<tui::Rect>(-1, 0, 50, 18);
}

// `file` must not be null. The comma expression sets the bell while `file` still holds the help
// file and only then moves it into the browser; after the move the pointer would be null.
HelpViewer::HelpViewer(const tui::Rect& bounds, tui::ScrollBar* hScrollBar,
                       tui::ScrollBar* vScrollBar, std::unique_ptr<HelpFile> file, uint16_t context)
    : tui::Scroller(bounds, hScrollBar, vScrollBar),
      browser_((file->SetBell(RingBell), std::move(file)), context, bounds.Width()) {
    options_ |= tui::ofSelectable;
    growMode_ = tui::gfGrowHiX | tui::gfGrowHiY;
    // The horizontal range is fixed, but the vertical one depends on how many lines the topic has
    // at the current width, so it is set again after each topic switch or resize.
    SetLimit(HelpLineWidth, browser_.Topic().NumLines());
}

tui::Palette HelpViewer::GetPalette() const {
    return ViewerPalette;
}

void HelpViewer::Draw() {
    const HelpColours colours = DistinctHelpColours({GetColor(1), GetColor(2), GetColor(3)});
    const bool showColours = tui::PaletteMode() == tui::ColourMode::Colour;
    browser_.SetWidth(size_.x);
    // A colour code can stand above the visible part, so the colour in force before the first
    // visible line is looked up rather than assumed to be normal.
    uint8_t current =
        ColourBeforeLine(browser_.Topic(), Delta().y + 1, colours.normal, showColours);
    tui::DrawBuffer buffer;
    // Rows are filled through a raw pointer into the buffer, so a wider view must not raise the
    // width above MaxViewWidth.
    const int width = std::min(size_.x, tui::MaxViewWidth);
    for (int y = 0; y < size_.y; ++y) {
        tui::Cell* row = &buffer[0];
        DrawHelpRow(browser_, Delta().y + y + 1, Delta().x, colours, showColours, current, row,
                    width);
        WriteLine(0, y, width, 1, buffer);
    }
}

// The base class goes first because the browser needs the new size_. The line count is read last,
// since another width can wrap the topic into another number of lines.
void HelpViewer::ChangeBounds(const tui::Rect& bounds) {
    tui::Scroller::ChangeBounds(bounds);
    browser_.SetWidth(size_.x);
    SetLimit(Limit().x, browser_.Topic().NumLines());
}

// The shared last step of SwitchToTopic and GoBack. The redraw is explicit because the text has
// changed even if the view already stood at (0, 0).
void HelpViewer::ShowTopicStart() {
    ScrollTo(0, 0);
    SetLimit(Limit().x, browser_.Topic().NumLines());
    DrawView();
}

// The width is set before the switch so that the new topic is laid out for the present view and
// ShowTopicStart reads a matching line count.
void HelpViewer::SwitchToTopic(uint16_t context) {
    browser_.SetWidth(size_.x);
    browser_.SwitchToTopic(context);
    ShowTopicStart();
}

void HelpViewer::GoBack() {
    if (browser_.GoBack()) {
        ShowTopicStart();
    }
}

// Link numbers start at 1 and 0 means none, so a topic without links leaves the view where it is.
// ScrollTo is called only when the wanted position differs from the present one.
void HelpViewer::ShowSelectedLink() {
    const int selected = browser_.SelectedLink();
    if (selected == 0 || browser_.Topic().NumLinks() == 0) {
        return;
    }
    const HelpScroll now = {Delta().x, Delta().y};
    const HelpScroll wanted = ScrollToShow(browser_.LinkPlace(selected), now, size_.x, size_.y);
    if (wanted.x != now.x || wanted.y != now.y) {
        ScrollTo(wanted.x, wanted.y);
    }
}

// Returns true when the key is used up, even if it changed nothing, such as Enter without a
// selected link; HandleEvent then redraws and clears the event. That redraw is why the search and
// link keys don't draw here themselves.
bool HelpViewer::HandleKey(const tui::KeyEvent& key) {
    switch (key.code) {
        case tui::kbBack:
            browser_.EraseSearchCharacter();
            ShowSelectedLink();
            return true;
        case tui::kbDel:
            browser_.ClearSearch();
            return true;
        case tui::kbTab:
            if (browser_.SelectNextLink()) {
                ShowSelectedLink();
            }
            return true;
        case tui::kbShiftTab:
            if (browser_.SelectPreviousLink()) {
                ShowSelectedLink();
            }
            return true;
        case tui::kbEnter:
            if (browser_.SelectedLink() != 0) {
                SwitchToTopic(browser_.LinkPlace(browser_.SelectedLink()).target);
            }
            return true;
        // Posts a command instead of closing at once. When it comes back, HandleEvent ends the
        // modal run if the window is modal and otherwise leaves the command uncleared.
        case tui::kbEsc:
            PutCommand(tui::cmClose);
            return true;
        case tui::kbAltF1:
            GoBack();
            return true;
        case tui::kbShiftF1:
            SwitchToTopic(AlternateHelpContext);
            return true;
        default:
            break;
    }
    // Characters from 28 to 126 extend the link search and count as handled even if no link
    // matches; other keys are left for someone else.
    if (key.charCode >= 28 && key.charCode <= 126) {
        if (browser_.AddSearchCharacter(static_cast<char>(key.charCode))) {
            ShowSelectedLink();
        }
        return true;
    }
    return false;
}

bool HelpViewer::HandleMouse(const tui::Event& event) {
    const tui::Point where = MakeLocal(event.mouse.where);
    const int link = browser_.LinkAt(where.y + Delta().y + 1, where.x, Delta().x);
    if (link == 0) {
        return false;
    }
    browser_.SelectLink(link);
    // A search begun on the keyboard ends here, so the next typed character starts afresh instead
    // of continuing from before the click.
    browser_.ClearSearch();
    // Unlike for keys, HandleEvent does not redraw after a mouse click, so the new selection is
    // drawn here.
    DrawView();
    if (event.mouse.doubleClick) {
        SwitchToTopic(browser_.LinkPlace(link).target);
    }
    return true;
}

// The scroller sees the event first. The switch reads event.what only afterwards, so it goes by
// whatever the base class left in the event.
void HelpViewer::HandleEvent(tui::Event& event) {
    tui::Scroller::HandleEvent(event);
    switch (event.what) {
        case tui::evKeyDown:
            if (HandleKey(event.keyDown)) {
                DrawView();
                ClearEvent(event);
            }
            break;
        case tui::evMouseDown:
            if (HandleMouse(event)) {
                ClearEvent(event);
            }
            break;
        case tui::evCommand:
            // Help asked for inside the help window switches this viewer to the topic about help
            // itself instead of opening a second window.
            if (event.message.command == tui::cmHelp) {
                SwitchToTopic(HelpWindowContext);
                ClearEvent(event);
            } else if (event.message.command == tui::cmClose && Owner() != nullptr &&
                       Owner()->GetState(tui::sfModal)) {
                EndModal(tui::cmClose);
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}

// `savedBounds` must not be null: it is read for the base class before the member takes it over.
// That is why OpenHelpWindow puts FirstHelpBounds in place of null.
HelpWindow::HelpWindow(std::unique_ptr<HelpFile> file, uint16_t context, HelpWindowMode mode,
                       SavedHelpBounds savedBounds)
    : tui::Window(InitialBounds(mode, *savedBounds), TitleFor(mode), tui::wnNoNumber),
      mode_(mode),
      savedBounds_(std::move(savedBounds)) {
    if (mode == HelpWindowMode::Dialog || savedBounds_->a.x == -1) {
        options_ |= tui::ofCentered;
    }
    if (mode == HelpWindowMode::Dialog) {
        SetFlags(Flags() & ~(tui::wfGrow | tui::wfZoom));
    }
    tui::ScrollBar* hScrollBar =
        tui::StandardScrollBar(*this, tui::sbHorizontal | tui::sbHandleKeyboard);
    tui::ScrollBar* vScrollBar =
        tui::StandardScrollBar(*this, tui::sbVertical | tui::sbHandleKeyboard);
    // The viewer leaves two columns free on the left and right and one row above and below. Insert
    // takes ownership, so viewer_ only points at it.
    viewer_ = Insert(std::make_unique<HelpViewer>(tui::Rect(GetExtent()).Grow(-2, -1), hScrollBar,
                                                  vScrollBar, std::move(file), context));
    SetHelpCtx(HelpWindowContext);
}

// Dialog-mode windows must not write here, or their fixed place would replace the one the user
// chose for the index window.
HelpWindow::~HelpWindow() {
    if (mode_ == HelpWindowMode::Window) {
        *savedBounds_ = GetBounds();
    }
}

tui::Palette HelpWindow::GetPalette() const {
    if (mode_ == HelpWindowMode::Dialog) {
        return DialogModePalette;
    }
    return WindowModePalette;
}

#ifndef KESTRUNE_DATA_DIR
#error "KESTRUNE_DATA_DIR must be defined by the build"
#endif

std::string HelpFileName() {
    return FindHelpFile(platform::ownExecutablePath(), KESTRUNE_DATA_DIR);
}

// The file is opened and checked before a window exists, so each failure ends with a message box
// and null and leaves nothing to undo.
std::unique_ptr<HelpWindow> OpenHelpWindow(const std::string& fileName, uint16_t context,
                                           SavedHelpBounds savedBounds) {
    platform::InputFile stream;
    if (!stream.open(fileName)) {
        // The literal is split because a hex escape takes in every hex digit that follows:
        // "\x94ff" would be read as one oversized character. In the message below, "\x81" is
        // followed by "l", which is no hex digit, so it needs no split.
        tui::MessageBox(
            "\x03Kann hilfe nicht \x94"
            "ffnen",
            tui::mfError | tui::mfOKButton);
        return nullptr;
    }
    auto file = std::make_unique<HelpFile>();
    if (!file->Open(std::move(stream))) {
        tui::MessageBox("\x03Kein g\x81ltiges Hilfefile!", tui::mfError | tui::mfOKButton);
        return nullptr;
    }
    auto window =
        std::make_unique<HelpWindow>(std::move(file), context, HelpWindowModeFor(context),
                                     savedBounds ? std::move(savedBounds) : FirstHelpBounds());
    // Applies to both modes, so it gives a dialog-mode window back the grow and zoom flags that
    // its constructor took away.
    window->SetFlags(window->Flags() | tui::wfGrow | tui::wfZoom);
    window->SetTitle("Kestrune Help");
    return window;
}

// Dialog mode returns only after the user has closed the window, window mode at once.
bool ShowHelpWindow(const std::string& fileName, uint16_t context, HelpDesk& desk) {
    tui::Program* program = tui::Program::Current();
    if (program == nullptr) {
        return false;
    }
    if (HelpWindowModeFor(context) == HelpWindowMode::Dialog) {
        std::unique_ptr<HelpWindow> window = OpenHelpWindow(fileName, context);
        if (window) {
            // The flag is set only around the modal run, so a failed opening never raises it.
            desk.modalRunning = true;
            program->ExecuteDialog(std::move(window));
            desk.modalRunning = false;
        }
        // True even when no window opened, since OpenHelpWindow has already told the user why.
        return true;
    }
    // Having an owner shows that the window is still inserted; one that was taken off the desktop
    // but not yet freed must not be reused.
    if (HelpWindow* open = desk.window.Get(); open != nullptr && open->Owner() != nullptr) {
        open->Select();
        open->Viewer()->SwitchToTopic(context);
        return true;
    }
    HelpWindow* inserted =
        program->InsertWindow(OpenHelpWindow(fileName, context, desk.savedBounds));
    desk.window = inserted;
    return inserted != nullptr;
}
