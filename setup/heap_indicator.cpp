// The heap indicator: the allocator's free bytes, right-aligned in 9 columns.
#include "setup/heap_indicator.h"

#include <malloc.h>

#include <algorithm>
#include <string>
#include <utility>

#include "tui/draw_buffer.h"

namespace {

// Index 1 is the menu bar's normal colour in the application palette.
constexpr uint8_t HeapPalette[] = {2};

}  // namespace

uint64_t AllocatorFreeBytes() {
    // Counts free space inside the allocator's own arenas, not the free memory of the system.
    return mallinfo2().fordblks;
}

HeapIndicator::HeapIndicator(const tui::Rect& bounds, std::function<uint64_t()> freeBytes)
    : View(bounds), freeBytes_(freeBytes ? std::move(freeBytes) : AllocatorFreeBytes) {
    // Both horizontal edges move with the owner's right edge, so the view keeps its width and
    // stays at the right.
    SetGrowMode(tui::gfGrowLoX | tui::gfGrowHiX);
    // Capping at nine digits makes the figure fit Width.
    figure_ = std::min(freeBytes_(), MaxFigure);
}

void HeapIndicator::Update() {
    const uint64_t figure = std::min(freeBytes_(), MaxFigure);
    if (figure != figure_) {
        figure_ = figure;
        DrawView();
    }
}

void HeapIndicator::Draw() {
    const std::string digits = std::to_string(figure_);
    tui::DrawBuffer buffer;
    const uint8_t colour = GetColor(1);
    buffer.MoveChar(0, ' ', colour, Size().x);
    // With 9 columns, 1234567 starts at column 2; the lower bound of 0 covers a view narrower than
    // the figure.
    buffer.MoveStr(std::max(0, Size().x - int(digits.size())), digits, colour);
    WriteLine(0, 0, Size().x, 1, buffer);
}

tui::Palette HeapIndicator::GetPalette() const {
    return HeapPalette;
}
