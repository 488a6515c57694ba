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
    switch (ch) {
        case 0xB0:
        case 0xB1:
        case 0xB2:
            return LineGlyph::Board;
        case 0xDB:
        case 0xDC:
        case 0xDD:
        case 0xDE:
        case 0xDF:
            return LineGlyph::Block;
        case 0x07:
        case 0xF9:
        case 0xFA:
        case 0xFE:
            return LineGlyph::Bullet;
        case 0xF8:
            return LineGlyph::Degree;
        case 0xF1:
            return LineGlyph::PlusMinus;
        case 0xF3:
            return LineGlyph::LessEqual;
        case 0xF2:
            return LineGlyph::GreaterEqual;
        case 0xE3:
            return LineGlyph::Pi;
        case 0x18:
        case 0x1E:
            return LineGlyph::ArrowUp;
        case 0x19:
        case 0x1F:
            return LineGlyph::ArrowDown;
        case 0x1B:
        case 0x11:
            return LineGlyph::ArrowLeft;
        case 0x1A:
        case 0x10:
            return LineGlyph::ArrowRight;
        default:
            return LineGlyph::None;
    }
}

char AsciiStandIn(uint8_t ch) {
    if (ch >= 0x20 && ch < 0x7F) {
        return char(ch);
    }
    if (ch == 0x00 || ch == 0xFF) {
        return ' ';
    }
    switch (LineGlyphOf(ch)) {
        case LineGlyph::HLine:
            return '-';
        case LineGlyph::VLine:
            return '|';
        case LineGlyph::TopLeft:
        case LineGlyph::TopRight:
        case LineGlyph::BottomLeft:
        case LineGlyph::BottomRight:
        case LineGlyph::TeeLeft:
        case LineGlyph::TeeRight:
        case LineGlyph::TeeTop:
        case LineGlyph::TeeBottom:
        case LineGlyph::Cross:
            return '+';
        case LineGlyph::Board:
        case LineGlyph::Block:
            return '#';
        case LineGlyph::Bullet:
            return '*';
        case LineGlyph::ArrowUp:
            return '^';
        case LineGlyph::ArrowDown:
            return 'v';
        case LineGlyph::ArrowLeft:
            return '<';
        case LineGlyph::ArrowRight:
            return '>';
        default:
            return '?';
    }
}

}  // namespace tui
