// Code page 437 on a terminal: the character each cell byte is shown as, the line-drawing
// stand-ins for a terminal without UTF-8, and typed or pasted text taken into code page 437.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tui {

// The Unicode character a cell byte is shown as (the PC glyphs, also for 01-1F and 7F).
char32_t GlyphOf(uint8_t ch);

// The code page 437 byte of a typed character: false for characters that code page 437 lacks
// and for control characters, which are not typed text.
bool TypedChar(char32_t ch, uint8_t& cp437);

// Pasted UTF-8 text in code page 437: CR, LF and Tab are kept, characters that code page 437
// lacks, other control characters and malformed bytes are left out.
std::string PastedText(std::u32string_view text);

// The terminal line-drawing character that stands in for a cell byte where the terminal cannot
// show Unicode (a non-UTF-8 locale): double lines become single ones, shades the checker board.
enum class LineGlyph : uint8_t {
    None,
    HLine,
    VLine,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    TeeLeft,  // the tee on the left edge, ├
    TeeRight,
    TeeTop,
    TeeBottom,
    Cross,
    Board,
    Block,
    Bullet,
    Degree,
    PlusMinus,
    LessEqual,
    GreaterEqual,
    Pi,
    ArrowUp,
    ArrowDown,
    ArrowLeft,
    ArrowRight,
};
LineGlyph LineGlyphOf(uint8_t ch);

// A plain ASCII character standing in for a cell byte where neither its glyph nor a
// line-drawing character can be shown: the byte itself for ASCII, '+', '-', '|', '#' for lines
// and blocks, '?' for the rest.
char AsciiStandIn(uint8_t ch);

}  // namespace tui
