// The edit window's parts are laid out as its frame leaves room: the indicator from the third
// column of the bottom row, the horizontal bar after it, the vertical bar on the right side.
#include "tui/edit_window.h"

#include <cstdio>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/file_editor.h"
#include "tui/scroll_bar.h"

namespace tui {

namespace {

// Frame passive and frame active of the window's palette.
constexpr uint8_t IndicatorPaletteBytes[] = {1, 2};
// The constructor and SizeLimits share this width, so the horizontal bar's start and the window's
// least width move with it.
constexpr int IndicatorWidth = 14;
constexpr uint8_t SingleLine = 0xC4;  // ─
constexpr uint8_t DoubleLine = 0xCD;  // ═

}  // namespace

Indicator::Indicator(const Rect& bounds) : View(bounds) {
    growMode_ = gfGrowLoY | gfGrowHiY;
}

void Indicator::SetValue(Point location, bool modified) {
    // The editor calls this after every change, so an equal state returns without drawing.
    if (location != location_ || modified != modified_) {
        location_ = location;
        modified_ = modified;
        DrawView();
    }
}

Palette Indicator::GetPalette() const {
    return Palette(IndicatorPaletteBytes);
}

void Indicator::Draw() {
    // While the window is being dragged the indicator takes the passive look, even if it is
    // active.
    const bool active = GetState(sfActive) && !GetState(sfDragging);
    const uint8_t attr = GetColor(active ? 2 : 1);
    DrawBuffer buffer;
    // The line is drawn across the whole width first; the mark and the text then overwrite parts
    // of it.
    buffer.MoveChar(0, active ? DoubleLine : SingleLine, attr, size_.x);
    if (modified_) {
        buffer.PutChar(0, ModifiedMark);
    }
    char text[32];
    const int length =
        std::snprintf(text, sizeof text, " %d:%d ", location_.y + 1, location_.x + 1);
    // The colon stays in one column as the numbers grow.
    const int colon = int(std::string_view(text).find(':'));
    buffer.MoveStr(std::max(1, 8 - colon), std::string_view(text, size_t(length)), attr);
    WriteLine(0, 0, size_.x, 1, buffer);
}

EditWindow::EditWindow(const Rect& bounds, std::string_view fileName, int number)
    : Window(bounds, "", number) {
    options_ |= ofTileable;
    const Point size = Size();
    auto* vBar = Insert(std::make_unique<ScrollBar>(Rect(size.x - 1, 1, size.x, size.y - 1)));
    vBar->SetGrowMode(gfGrowLoX | gfGrowHiX | gfGrowHiY);
    // Both bars start hidden; Editor::SetState shows them when the editor becomes active.
    vBar->Hide();
    auto* hBar = Insert(
        std::make_unique<ScrollBar>(Rect(2 + IndicatorWidth + 2, size.y - 1, size.x - 2, size.y)));
    hBar->SetGrowMode(gfGrowLoY | gfGrowHiY | gfGrowHiX);
    hBar->Hide();
    auto* indicator =
        Insert(std::make_unique<Indicator>(Rect(2, size.y - 1, 2 + IndicatorWidth, size.y)));
    // The editor comes last because its constructor already updates the bars and the indicator it
    // is given.
    editor_ = Insert(std::make_unique<FileEditor>(Interior(), hBar, vBar, indicator, fileName));
}

std::string EditWindow::GetTitle(int maxWidth) const {
    if (editor_ != nullptr && editor_->IsClipboard()) {
        return "Clipboard";
    }
    const std::string& name = editor_ != nullptr ? editor_->FileName() : Title();
    if (name.empty()) {
        return "Untitled";
    }
    if (maxWidth > 0 && int(name.size()) > maxWidth) {
        // Keeps the last maxWidth characters: "dir/long.txt" with a width of 8 gives "long.txt". A
        // maxWidth of 0 or less means no limit.
        return name.substr(name.size() - size_t(maxWidth));
    }
    return name;
}

void EditWindow::Close() {
    if (editor_ != nullptr && editor_->IsClipboard()) {
        Hide();
        return;
    }
    Window::Close();
}

void EditWindow::HandleEvent(Event& event) {
    Window::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmUpdateTitle) {
        DrawView();
        ClearEvent(event);
    }
}

void EditWindow::SizeLimits(Point& min, Point& max) const {
    Window::SizeLimits(min, max);
    // The sum is 24. At that width the horizontal bar runs from column 18 up to 22, so four cells
    // are left for it.
    min.x = std::max(min.x, 2 + IndicatorWidth + 8);
}

}  // namespace tui
