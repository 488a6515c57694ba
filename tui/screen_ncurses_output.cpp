// NcursesScreen's output: the colours and glyphs the terminal can show, and the cells that
// changed since the last frame.
#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "tui/cp437.h"
#include "tui/screen_ncurses.h"

namespace tui {

namespace {

// Gives the ncurses cell for a line glyph, or null for a glyph without one, which PutCell takes as
// a sign to keep the character from glyphs_. The WACS_ names read a table that ncurses fills when
// it starts, so this must not run before that.
const cchar_t* LineCell(LineGlyph glyph) {
    switch (glyph) {
        case LineGlyph::HLine:
            return WACS_HLINE;
        case LineGlyph::VLine:
            return WACS_VLINE;
        case LineGlyph::TopLeft:
            return WACS_ULCORNER;
        case LineGlyph::TopRight:
            return WACS_URCORNER;
        case LineGlyph::BottomLeft:
            return WACS_LLCORNER;
        case LineGlyph::BottomRight:
            return WACS_LRCORNER;
        case LineGlyph::TeeLeft:
            return WACS_LTEE;
        case LineGlyph::TeeRight:
            return WACS_RTEE;
        case LineGlyph::TeeTop:
            return WACS_TTEE;
        case LineGlyph::TeeBottom:
            return WACS_BTEE;
        case LineGlyph::Cross:
            return WACS_PLUS;
        case LineGlyph::Board:
            return WACS_CKBOARD;
        case LineGlyph::Block:
            return WACS_BLOCK;
        case LineGlyph::Bullet:
            return WACS_BULLET;
        case LineGlyph::Degree:
            return WACS_DEGREE;
        case LineGlyph::PlusMinus:
            return WACS_PLMINUS;
        case LineGlyph::LessEqual:
            return WACS_LEQUAL;
        case LineGlyph::GreaterEqual:
            return WACS_GEQUAL;
        case LineGlyph::Pi:
            return WACS_PI;
        case LineGlyph::ArrowUp:
            return WACS_UARROW;
        case LineGlyph::ArrowDown:
            return WACS_DARROW;
        case LineGlyph::ArrowLeft:
            return WACS_LARROW;
        case LineGlyph::ArrowRight:
            return WACS_RARROW;
        default:
            return nullptr;
    }
}

}  // namespace

// An empty NO_COLOR counts as unset. COLORS and COLOR_PAIRS hold good values only after
// start_color, so the order of the conditions matters. In the two modes without colours, colours_
// and pairs_ stay as they were, since StyleOf then gives no colours and LookOf asks for no pair.
void NcursesScreen::ChooseColours() {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour != nullptr && noColour[0] != '\0') {
        mode_ = ColourMode::BlackWhite;
    } else if (has_colors() && start_color() == OK && COLORS >= 8) {
        mode_ = ColourMode::Colour;
        colours_ = COLORS;
        pairs_ = ColourPairs(COLOR_PAIRS);
    } else {
        mode_ = ColourMode::Monochrome;
    }
}

void NcursesScreen::ChooseGlyphs() {
    for (int ch = 0; ch < 256; ++ch) {
        const auto byte = uint8_t(ch);
        const auto glyph = wchar_t(GlyphOf(byte));
        // A glyph the locale makes wide (or cannot show) would shift the rest of its row.
        if (utf8_ && wcwidth(glyph) == 1) {
            glyphs_[byte] = glyph;
        } else {
            glyphs_[byte] = wchar_t(AsciiStandIn(byte));
        }
    }
}

// Works out an attribute's look on first use and keeps it in looks_, so a later change of mode_ or
// colours_ does not reach entries already known. With 8 colours, 0x1F becomes foreground 7 on
// background 4 with bold.
const NcursesScreen::Look& NcursesScreen::LookOf(uint8_t attr) {
    Look& look = looks_[attr];
    if (look.known) {
        return look;
    }
    const TerminalStyle style = StyleOf(attr, colours_, mode_);
    attr_t attrs = A_NORMAL;
    attrs |= style.bold ? A_BOLD : 0;
    attrs |= style.dim ? A_DIM : 0;
    attrs |= style.reverse ? A_REVERSE : 0;
    attrs |= style.underline ? A_UNDERLINE : 0;
    look.attrs = uint32_t(attrs);
    if (style.foreground >= 0) {
        bool fresh = false;
        look.pair = pairs_.PairOf(style.foreground, style.background, fresh);
        // Only a fresh pair is set up: when the pairs run out, PairOf returns one that other cells
        // already use, and redefining it would recolour them.
        if (fresh && init_extended_pair(look.pair, style.foreground, style.background) != OK) {
            look.pair = 0;
        }
    }
    look.known = true;
    return look;
}

void NcursesScreen::PutCell(int x, int y, Cell cell) {
    const Look& look = LookOf(cell.attr);
    int pair = look.pair;
    wchar_t text[CCHARW_MAX + 1] = {glyphs_[cell.ch], 0};
    attr_t attrs = attr_t(look.attrs);
    if (!utf8_) {
        if (const cchar_t* line = LineCell(LineGlyphOf(cell.ch))) {
            attr_t lineAttrs = 0;
            short linePair = 0;
            getcchar(line, text, &lineAttrs, &linePair, nullptr);
            attrs |= lineAttrs;
        }
    }
    cchar_t out;
    // The pair goes in through the last argument, as an int; ncurses then ignores the short one
    // before it, here 0.
    setcchar(&out, text, attrs, 0, &pair);
    mvadd_wch(y, x, &out);
}

void NcursesScreen::Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                            CursorShape shape) {
    if (!up_) {
        return;
    }
    const bool all =
        redrawAll_ || shown_.Width() != grid.Width() || shown_.Height() != grid.Height();
    if (all) {
        // Takes over the new size too, so that the loop below can index shown_ by the grid's
        // coordinates.
        shown_ = grid;
    }
    // The grid and the terminal may differ in size: of a 100x30 grid on an 80x24 terminal, 80x24
    // cells are put.
    const int width = std::min(grid.Width(), COLS);
    const int height = std::min(grid.Height(), LINES);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell cell = grid.At(x, y);
            if (all || shown_.At(x, y) != cell) {
                shown_.At(x, y) = cell;
                PutCell(x, y, cell);
            }
        }
    }
    if (redrawAll_) {
        // Makes the refresh below clear the terminal and send every cell, instead of only what
        // ncurses believes has changed.
        clearok(curscr, TRUE);
        redrawAll_ = false;
    }
    // curs_set: 0 hidden, 1 normal, 2 very visible (the block where the terminal has one).
    const int mode = !cursorVisible ? 0 : shape == CursorShape::Block ? 2 : 1;
    if (mode != cursorMode_) {
        if (curs_set(mode) == ERR && mode == 2) {
            curs_set(1);
        }
        // Keeps the mode asked for even when the fallback was used, so a terminal without a very
        // visible cursor is not tried again on each frame.
        cursorMode_ = mode;
    }
    // Comes after the cells, because each PutCell moves the cursor.
    if (cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < COLS && cursor.y < LINES) {
        move(cursor.y, cursor.x);
    }
    refresh();
}

// Puts the last frame again from shown_, without needing the caller's grid. The clearok is needed
// because ncurses would otherwise find the cells unchanged and send nothing.
void NcursesScreen::Repaint() {
    const int width = std::min(shown_.Width(), COLS);
    const int height = std::min(shown_.Height(), LINES);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            PutCell(x, y, shown_.At(x, y));
        }
    }
    clearok(curscr, TRUE);
    refresh();
}

}  // namespace tui
