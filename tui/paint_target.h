// Where the view being drawn writes: the off-screen grid, the view's origin on it and the clip
// rectangle (screen coordinates) left by the view and its owners.
#pragma once

#include "tui/geometry.h"
#include "tui/screen.h"

namespace tui {

struct PaintTarget {
    CellGrid* grid = nullptr;
    Point origin;
    Rect clip;
};

// The target of the Draw in progress (grid null outside painting: writes are dropped).
const PaintTarget& CurrentPaintTarget();

// Makes a target current for its lifetime.
class PaintScope {
public:
    explicit PaintScope(const PaintTarget& target);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;

private:
    PaintTarget saved_;
};

}  // namespace tui
