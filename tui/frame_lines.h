// Box lines drawn into a grid of direction masks, then turned into code page 437 line and
// junction characters, so that boxes that touch or cross join properly.
#pragma once

#include <cstdint>
#include <vector>

namespace tui {

// Line styles of one direction out of a cell.
enum : uint8_t { LineNone = 0, LineSingle = 1, LineDouble = 2 };

// The code page 437 character for the lines leaving a cell upwards, downwards, to the left
// and to the right (each LineNone, LineSingle or LineDouble); 0 when no line leaves it. Mixed
// styles on one axis are drawn in the heavier style, a line end as a straight line.
uint8_t JunctionChar(uint8_t up, uint8_t down, uint8_t left, uint8_t right);

class LineGrid {
public:
    LineGrid(int width, int height);

    // Draws the rectangle's outline through the cells (x0,y0) and (x1,y1), both included;
    // where lines meet, each direction keeps the heavier style.
    void Box(int x0, int y0, int x1, int y1, uint8_t style);
    void HorizontalLine(int x0, int x1, int y, uint8_t style);
    void VerticalLine(int x, int y0, int y1, uint8_t style);
    // The character of the cell, 0 when no line passes it.
    uint8_t CharAt(int x, int y) const;

private:
    void Add(int x, int y, int shift, uint8_t style);

    int width_;
    int height_;
    std::vector<uint8_t> masks_;
};

}  // namespace tui
