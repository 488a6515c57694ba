// Row buffer operations, all clipped to the buffer's width.
#include "tui/draw_buffer.h"

namespace tui {

// Fills one row of cells at a time for a view to write to the screen. Columns outside the buffer
// are skipped on the left and cut off on the right, so callers may pass negative indents. In
// hot-key texts the tilde is a switch and takes no column.
int CStrLen(std::string_view text) {
    int length = 0;
    for (char c : text) {
        if (c != '~') {
            ++length;
        }
    }
    return length;
}

uint8_t HotKeyOf(std::string_view text) {
    size_t at = text.find('~');
    // A tilde that ends the text has no letter after it, so the result is 0.
    if (at == std::string_view::npos || at + 1 >= text.size()) {
        return 0;
    }
    return uint8_t(text[at + 1]);
}

void DrawBuffer::MoveChar(int indent, uint8_t ch, uint8_t attr, int count) {
    for (int i = indent; i < indent + count && i < MaxViewWidth; ++i) {
        // Columns left of the buffer still use up the count: indent -2 with count 5 fills cells 0
        // to 2.
        if (i < 0) {
            continue;
        }
        if (ch != 0) {
            cells_[size_t(i)].ch = ch;
        }
        if (attr != 0) {
            cells_[size_t(i)].attr = attr;
        }
    }
}

int DrawBuffer::MoveStr(int indent, std::string_view text, uint8_t attr) {
    int i = indent;
    for (char c : text) {
        if (i >= MaxViewWidth) {
            break;
        }
        if (i >= 0) {
            cells_[size_t(i)].ch = uint8_t(c);
            if (attr != 0) {
                cells_[size_t(i)].attr = attr;
            }
        }
        ++i;
    }
    // Columns skipped on the left are counted too, so indent plus the result is the next free
    // column.
    return i - indent;
}

int DrawBuffer::MoveCStr(int indent, std::string_view text, uint8_t normal, uint8_t hot) {
    int i = indent;
    bool inHot = false;
    for (char c : text) {
        if (c == '~') {
            inHot = !inHot;
            continue;
        }
        if (i >= MaxViewWidth) {
            break;
        }
        if (i >= 0) {
            // Both attributes are stored as given; unlike in MoveStr, 0 does not keep the old one.
            cells_[size_t(i)] = Cell{uint8_t(c), inHot ? hot : normal};
        }
        ++i;
    }
    return i - indent;
}

void DrawBuffer::MoveBuf(int indent, const Cell* cells, int count) {
    for (int i = 0; i < count && indent + i < MaxViewWidth; ++i) {
        if (indent + i >= 0) {
            cells_[size_t(indent + i)] = cells[i];
        }
    }
}

void DrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < MaxViewWidth) {
        cells_[size_t(indent)].attr = attr;
    }
}

void DrawBuffer::PutChar(int indent, uint8_t ch) {
    if (indent >= 0 && indent < MaxViewWidth) {
        cells_[size_t(indent)].ch = ch;
    }
}

}  // namespace tui
