// The free-memory figure in the top row, at the right end of the menu bar.
#pragma once

#include <cstdint>
#include <functional>

#include "tui/view.h"

class HeapIndicator : public tui::View {
public:
    static constexpr int Width = 9;
    static constexpr uint64_t MaxFigure = 999999999;

    // The figure comes from `freeBytes`, by default the allocator's free bytes.
    explicit HeapIndicator(const tui::Rect& bounds, std::function<uint64_t()> freeBytes = {});

    // Takes the figure anew and asks for a redraw only when it changed since the last draw.
    void Update();
    uint64_t Figure() const { return figure_; }

    void Draw() override;
    tui::Palette GetPalette() const override;

private:
    std::function<uint64_t()> freeBytes_;
    uint64_t figure_ = 0;
};

// The bytes the C library's allocator holds free (mallinfo2().fordblks).
uint64_t AllocatorFreeBytes();
