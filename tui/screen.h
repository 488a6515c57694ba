// The terminal behind the framework: a grid of code page 437 cells with PC attributes going out,
// events coming in. The ncurses terminal and the memory screen of the tests implement it.
#pragma once

#include <cstdint>
#include <vector>

#include "tui/event.h"
#include "tui/geometry.h"

namespace tui {

// One screen cell: a code page 437 byte and a PC attribute (background * 16 + foreground, PC
// colour order: black, blue, green, cyan, red, magenta, brown, light grey, then the bright ones).
struct Cell {
    uint8_t ch = ' ';
    uint8_t attr = 0x07;

    friend bool operator==(Cell, Cell) = default;
};

// A whole screen (or any view's area) of cells, row by row.
class CellGrid {
public:
    CellGrid() = default;
    CellGrid(int width, int height) { Resize(width, height); }

    void Resize(int width, int height) {
        width_ = width, height_ = height;
        cells_.assign(size_t(width) * size_t(height), Cell{});
    }
    int Width() const { return width_; }
    int Height() const { return height_; }
    Cell& At(int x, int y) { return cells_[size_t(y) * size_t(width_) + size_t(x)]; }
    const Cell& At(int x, int y) const { return cells_[size_t(y) * size_t(width_) + size_t(x)]; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Cell> cells_;
};

// Which application palette the terminal calls for.
enum class ColourMode { Colour, BlackWhite, Monochrome };

// The text cursor's look: the terminal's normal one (insert mode) or a block (overwrite mode).
enum class CursorShape : uint8_t { Normal, Block };

class Screen {
public:
    virtual ~Screen() = default;

    // The terminal's size in cells.
    virtual Point Size() const = 0;
    virtual ColourMode Colours() const = 0;
    // Shows the grid (of Size()); only the cells that differ from the last one shown go out.
    // The cursor is shown at its place in the given shape while cursorVisible.
    virtual void Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                         CursorShape shape) = 0;
    // Waits at most timeoutMs (0: no wait, -1: for ever) for the next event; false when none
    // came. A terminal resize arrives as the broadcast cmScreenResized (see below).
    virtual bool NextEvent(Event& event, int timeoutMs) = 0;
    virtual void Beep() = 0;
    // Asks the terminal for another size (the window-size request); it may ignore it.
    virtual void RequestSize(int columns, int rows) = 0;
    // Gives the terminal back to the shell for a suspend (Ctrl-Z) and takes it again.
    virtual void Suspend() = 0;
    virtual void Resume() = 0;
    // Milliseconds of a monotonic clock, for double presses and auto-repeat (the memory
    // screen has a clock of its own that its script advances).
    virtual uint64_t NowMs() const;
};

// Broadcast sent by a Screen when the terminal's size changed; the program lays out again.
enum : uint16_t { cmScreenResized = 0x7F80 };

}  // namespace tui
