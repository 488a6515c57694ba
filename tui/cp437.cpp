// Code page 437 cells on a terminal, and typed text taken into code page 437.
#include "tui/cp437.h"

#include "platform/cp437.h"

namespace tui {

namespace {

// The line-drawing stand-ins of the box characters B3 to DA, in byte order: for each byte the
// arms it has (L left, R right, U up, D down); double and single arms alike.
constexpr const char* BoxArms[] = {
    "UD",  "UDL", "UDL", "UDL", "DL",  "DL",  "UDL",  "UD",   "DL",   "UL",
    "UL",  "UL",  "DL",  "UR",  "LRU", "LRD", "UDR",  "LR",   "LRUD", "UDR",
    "UDR", "UR",  "DR",  "LRU", "LRD", "UDR", "LR",   "LRUD", "LRU",  "LRU",
    "LRD", "LRD", "UR",  "UR",  "DR",  "DR",  "LRUD", "LRUD", "UL",   "DR",
};

bool Has(const char* arms, char arm) {
    for (; *arms != '\0'; ++arms) {
        if (*arms == arm) {
            return true;
        }
    }
    return false;
}

LineGlyph BoxGlyph(uint8_t ch) {
    const char* arms = BoxArms[ch - 0xB3];
    const bool l = Has(arms, 'L'), r = Has(arms, 'R'), u = Has(arms, 'U'), d = Has(arms, 'D');
    if (l && r && u && d) {
        return LineGlyph::Cross;
    }
    if (l && r) {
        return u ? LineGlyph::TeeBottom : d ? LineGlyph::TeeTop : LineGlyph::HLine;
    }
    if (u && d) {
        return l ? LineGlyph::TeeRight : r ? LineGlyph::TeeLeft : LineGlyph::VLine;
    }
    if (d) {
        return l ? LineGlyph::TopRight : LineGlyph::TopLeft;
    }
    return l ? LineGlyph::BottomRight : LineGlyph::BottomLeft;
}

// The other bytes with a line-drawing stand-in: shades, blocks, bullets, signs and arrows.
struct SymbolGlyph {
    uint8_t ch;
    LineGlyph glyph;
};
constexpr SymbolGlyph SymbolGlyphs[] = {
    {0xB0, LineGlyph::Board},        {0xB1, LineGlyph::Board},     {0xB2, LineGlyph::Board},
    {0xDB, LineGlyph::Block},        {0xDC, LineGlyph::Block},     {0xDD, LineGlyph::Block},
    {0xDE, LineGlyph::Block},        {0xDF, LineGlyph::Block},     {0x07, LineGlyph::Bullet},
    {0xF9, LineGlyph::Bullet},       {0xFA, LineGlyph::Bullet},    {0xFE, LineGlyph::Bullet},
    {0xF8, LineGlyph::Degree},       {0xF1, LineGlyph::PlusMinus}, {0xF3, LineGlyph::LessEqual},
    {0xF2, LineGlyph::GreaterEqual}, {0xE3, LineGlyph::Pi},        {0x18, LineGlyph::ArrowUp},
    {0x1E, LineGlyph::ArrowUp},      {0x19, LineGlyph::ArrowDown}, {0x1F, LineGlyph::ArrowDown},
    {0x1B, LineGlyph::ArrowLeft},    {0x11, LineGlyph::ArrowLeft}, {0x1A, LineGlyph::ArrowRight},
    {0x10, LineGlyph::ArrowRight},
};

}  // namespace

char32_t GlyphOf(uint8_t ch) {
    return platform::cp437ToUnicode(ch);
}

bool TypedChar(char32_t ch, uint8_t& cp437) {
    return platform::unicodeToCp437(ch, cp437);
}

std::string PastedText(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t ch : text) {
        uint8_t byte = 0;
        if (ch == U'\r' || ch == U'\n' || ch == U'\t') {
            out += char(ch);
        } else if (TypedChar(ch, byte)) {
            out += char(byte);
        }
    }
    return out;
}

LineGlyph LineGlyphOf(uint8_t ch) {
    if (ch >= 0xB3 && ch <= 0xDA) {
        return BoxGlyph(ch);
    }
    for (const SymbolGlyph& symbol : SymbolGlyphs) {
        if (symbol.ch == ch) {
            return symbol.glyph;
        }
    }
    return LineGlyph::None;
}

char AsciiStandIn(uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        return char(ch);
    }
    if (ch == 0x00 || ch == 0xFF) {
        return ' ';
    }
    // In LineGlyph order.
    static constexpr char AsciiOfLines[] = "?-|+++++++++##*?????^v<>";
    return AsciiOfLines[size_t(LineGlyphOf(ch))];
}

}  // namespace tui
