// The junction table and the mask grid of box lines.
#include "tui/frame_lines.h"

#include <algorithm>
#include <array>

namespace tui {

namespace {

// Turns overlapping boxes into joined line characters. Each grid cell holds one byte with two bits
// per direction, telling whether a line leaves that way: 0 for none, 1 for single, 2 for double.
// Box lays its sides as half-lines through Add, which keeps the heavier style, so the order of
// boxes doesn't matter. CharAt then looks the byte up in a table that JunctionChar filled once.
struct Junction {
    uint8_t up, down, left, right;
    uint8_t ch;
};

// Every line character of code page 437 with the lines that leave it.
constexpr Junction Junctions[] = {
    {1, 1, 0, 0, 0xB3}, {1, 1, 1, 0, 0xB4}, {1, 1, 2, 0, 0xB5}, {2, 2, 1, 0, 0xB6},
    {0, 2, 1, 0, 0xB7}, {0, 1, 2, 0, 0xB8}, {2, 2, 2, 0, 0xB9}, {2, 2, 0, 0, 0xBA},
    {0, 2, 2, 0, 0xBB}, {2, 0, 2, 0, 0xBC}, {2, 0, 1, 0, 0xBD}, {1, 0, 2, 0, 0xBE},
    {0, 1, 1, 0, 0xBF}, {1, 0, 0, 1, 0xC0}, {1, 0, 1, 1, 0xC1}, {0, 1, 1, 1, 0xC2},
    {1, 1, 0, 1, 0xC3}, {0, 0, 1, 1, 0xC4}, {1, 1, 1, 1, 0xC5}, {1, 1, 0, 2, 0xC6},
    {2, 2, 0, 1, 0xC7}, {2, 0, 0, 2, 0xC8}, {0, 2, 0, 2, 0xC9}, {2, 0, 2, 2, 0xCA},
    {0, 2, 2, 2, 0xCB}, {2, 2, 0, 2, 0xCC}, {0, 0, 2, 2, 0xCD}, {2, 2, 2, 2, 0xCE},
    {1, 0, 2, 2, 0xCF}, {2, 0, 1, 1, 0xD0}, {0, 1, 2, 2, 0xD1}, {0, 2, 1, 1, 0xD2},
    {2, 0, 0, 1, 0xD3}, {1, 0, 0, 2, 0xD4}, {0, 1, 0, 2, 0xD5}, {0, 2, 0, 1, 0xD6},
    {2, 2, 1, 1, 0xD7}, {1, 1, 2, 2, 0xD8}, {1, 0, 1, 0, 0xD9}, {0, 1, 0, 1, 0xDA},
};

// Bit positions of the directions in a cell's mask, two bits each.
constexpr int UpShift = 0;
// A double top left corner has lines down and right: 2 << 2 | 2 << 6 = 0x88, which is drawn as
// 0xC9.
constexpr int DownShift = 2;
constexpr int LeftShift = 4;
constexpr int RightShift = 6;

// Both ends of an axis in one style: the heavier one of those present.
void Unify(uint8_t& a, uint8_t& b) {
    if (a != 0 && b != 0) {
        a = b = std::max(a, b);
    }
}

}  // namespace

uint8_t JunctionChar(uint8_t up, uint8_t down, uint8_t left, uint8_t right) {
    // The table has no character that changes style along one axis, so the heavier end wins: up 1,
    // down 2, right 1 becomes 2, 2, 0, 1 and finds 0xC7.
    Unify(up, down);
    Unify(left, right);
    bool vertical = up != 0 || down != 0;
    bool horizontal = left != 0 || right != 0;
    // A loose end with nothing across it has no character either, so it is drawn as a full line:
    // left 2 alone becomes 0xCD.
    if (vertical && !horizontal && (up == 0 || down == 0)) {
        up = down = std::max(up, down);
    }
    if (horizontal && !vertical && (left == 0 || right == 0)) {
        left = right = std::max(left, right);
    }
    for (const Junction& j : Junctions) {
        if (j.up == up && j.down == down && j.left == left && j.right == right) {
            return j.ch;
        }
    }
    // With styles from 0 to 2 only a cell without lines gets here.
    return 0;
}

LineGrid::LineGrid(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      masks_(size_t(width_) * size_t(height_), 0) {}

void LineGrid::Add(int x, int y, int shift, uint8_t style) {
    // Parts of a box outside the grid are dropped, so a framed view may stick out of the window.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    uint8_t& mask = masks_[size_t(y) * size_t(width_) + size_t(x)];
    uint8_t old = uint8_t((mask >> shift) & 3);
    // A single line laid over a double one changes nothing, while a double one replaces a single.
    if (style > old) {
        mask = uint8_t((mask & ~(3 << shift)) | (style << shift));
    }
}

void LineGrid::HorizontalLine(int x0, int x1, int y, uint8_t style) {
    for (int x = x0; x <= x1; ++x) {
        // The end cells get only the half that points inward. With both halves, corners would turn
        // into T-junctions. A line of one cell adds nothing.
        if (x > x0) {
            Add(x, y, LeftShift, style);
        }
        if (x < x1) {
            Add(x, y, RightShift, style);
        }
    }
}

void LineGrid::VerticalLine(int x, int y0, int y1, uint8_t style) {
    for (int y = y0; y <= y1; ++y) {
        if (y > y0) {
            Add(x, y, UpShift, style);
        }
        if (y < y1) {
            Add(x, y, DownShift, style);
        }
    }
}

// The sides share their corner cells: the top line adds right and the left line adds down, which
// together make the top left corner.
void LineGrid::Box(int x0, int y0, int x1, int y1, uint8_t style) {
    HorizontalLine(x0, x1, y0, style);
    HorizontalLine(x0, x1, y1, style);
    VerticalLine(x0, y0, y1, style);
    VerticalLine(x1, y0, y1, style);
}

uint8_t LineGrid::CharAt(int x, int y) const {
    // Every mask's character, worked out once: frames are drawn many times per second.
    static const std::array<uint8_t, 256> Chars = [] {
        std::array<uint8_t, 256> chars{};
        for (int mask = 0; mask < 256; ++mask) {
            // Two bits can also hold 3, which the junction table doesn't know, so it is read as
            // double.
            auto part = [mask](int shift) { return uint8_t(std::min((mask >> shift) & 3, 2)); };
            chars[size_t(mask)] =
                JunctionChar(part(UpShift), part(DownShift), part(LeftShift), part(RightShift));
        }
        return chars;
    }();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        // The same answer as for an empty cell, which Frame::Draw turns into a blank.
        return 0;
    }
    return Chars[masks_[size_t(y) * size_t(width_) + size_t(x)]];
}

}  // namespace tui
