// Tile and cascade geometry.
#include "tui/tile.h"

namespace tui {

namespace {

// The smallest number whose square is at least count: 5 windows need 3 columns, as 2 * 2 is too
// few.
int ColumnsFor(int count) {
    int columns = 1;
    while (columns * columns < count) {
        ++columns;
    }
    return columns;
}

}  // namespace

std::vector<Rect> TileRects(const Rect& area, int count) {
    std::vector<Rect> rects;
    if (count <= 0) {
        return rects;
    }
    int columns = ColumnsFor(count);
    int rows = count / columns;
    // 5 windows in 3 columns make 1 row each with 2 left over, so the columns hold 1, 2 and 2.
    int longColumns = count - rows * columns;
    for (int c = 0; c < columns; ++c) {
        // Multiplying before dividing makes each column start where the one before ends, with no
        // gap: a width of 80 in 3 columns is cut at 0, 26, 53 and 80.
        int x0 = area.a.x + area.Width() * c / columns;
        int x1 = area.a.x + area.Width() * (c + 1) / columns;
        int inColumn = c >= columns - longColumns ? rows + 1 : rows;
        for (int r = 0; r < inColumn; ++r) {
            int y0 = area.a.y + area.Height() * r / inColumn;
            int y1 = area.a.y + area.Height() * (r + 1) / inColumn;
            rects.emplace_back(x0, y0, x1, y1);
        }
    }
    return rects;
}

std::vector<Rect> CascadeRects(const Rect& area, int count) {
    std::vector<Rect> rects;
    for (int i = 0; i < count; ++i) {
        rects.emplace_back(area.a.x + i, area.a.y + i, area.b.x, area.b.y);
    }
    return rects;
}

}  // namespace tui
