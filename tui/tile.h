// The rectangles of the desktop's Tile and Cascade arrangements.
#pragma once

#include <vector>

#include "tui/geometry.h"

namespace tui {

// count windows side by side in a grid as square as possible: ceil(sqrt(count)) columns of
// count / columns rows each, the remaining windows going to the last columns one row more.
// The first rectangle is the top-left one; columns are filled top to bottom, left to right.
std::vector<Rect> TileRects(const Rect& area, int count);

// count windows each one row and column further in than the one before, all reaching the
// bottom-right corner of the area.
std::vector<Rect> CascadeRects(const Rect& area, int count);

}  // namespace tui
