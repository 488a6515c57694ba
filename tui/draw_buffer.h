// One row of cells that a view fills and then writes with WriteLine or WriteBuf.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tui/screen.h"

namespace tui {

// The widest view row a buffer holds; writes beyond it are dropped.
constexpr int MaxViewWidth = 512;

// The width of a "~hot~" text on the screen: its length without the tildes.
int CStrLen(std::string_view text);
// The hot letter of a "~hot~" text (the first byte after the first tilde), 0 when none.
uint8_t HotKeyOf(std::string_view text);

class DrawBuffer {
public:
    // Fills count cells from indent with the character and attribute; a 0 character (or
    // attribute) keeps the cell's own.
    void MoveChar(int indent, uint8_t ch, uint8_t attr, int count);
    // Copies the text (code page 437 bytes); attribute 0 keeps the cells' own. Returns the
    // number of cells written.
    int MoveStr(int indent, std::string_view text, uint8_t attr);
    // Copies a "~hot~" text: each tilde switches between the normal and the hot attribute and
    // is not shown. Returns the number of cells written.
    int MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot);
    // Copies cells.
    void MoveBuf(int indent, const Cell* cells, int count);
    void PutAttribute(int indent, uint8_t attr);
    void PutChar(int indent, uint8_t ch);

    Cell& operator[](int i) { return cells_[size_t(i)]; }
    const Cell& operator[](int i) const { return cells_[size_t(i)]; }
    const Cell* Data() const { return cells_.data(); }

private:
    std::array<Cell, MaxViewWidth> cells_{};
};

}  // namespace tui
