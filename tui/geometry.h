// Points and rectangles in screen cells: x grows to the right, y downwards.
#pragma once

#include <algorithm>

namespace tui {

struct Point {
    int x = 0;
    int y = 0;

    friend bool operator==(Point, Point) = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

// A half-open rectangle: a is the top-left cell, b the cell just beyond the bottom-right one,
// so (0,0)-(80,25) covers an 80x25 screen and b - a is the size.
struct Rect {
    Point a;
    Point b;

    Rect() = default;
    Rect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    Rect(Point topLeft, Point beyond) : a(topLeft), b(beyond) {}

    friend bool operator==(const Rect&, const Rect&) = default;

    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
    Point Size() const { return b - a; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    bool Contains(Point p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }

    Rect& Move(int dx, int dy) {
        a.x += dx, a.y += dy, b.x += dx, b.y += dy;
        return *this;
    }
    // Moves the edges outward by dx columns and dy rows (inward when negative).
    Rect& Grow(int dx, int dy) {
        a.x -= dx, a.y -= dy, b.x += dx, b.y += dy;
        return *this;
    }
    Rect& Intersect(const Rect& r) {
        a.x = std::max(a.x, r.a.x), a.y = std::max(a.y, r.a.y);
        b.x = std::min(b.x, r.b.x), b.y = std::min(b.y, r.b.y);
        return *this;
    }
    Rect& Union(const Rect& r) {
        a.x = std::min(a.x, r.a.x), a.y = std::min(a.y, r.a.y);
        b.x = std::max(b.x, r.b.x), b.y = std::max(b.y, r.b.y);
        return *this;
    }
};

}  // namespace tui
