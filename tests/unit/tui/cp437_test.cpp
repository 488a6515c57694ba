#include "tui/cp437.h"

#include <gtest/gtest.h>

namespace {

using namespace tui;

TEST(LineGlyphOf, BoxCharactersBecomeTerminalLines) {
    struct Case {
        uint8_t ch;
        LineGlyph glyph;
        char ascii;
    } cases[] = {
        {0xC9, LineGlyph::TopLeft, '+'},    {0xBB, LineGlyph::TopRight, '+'},
        {0xC8, LineGlyph::BottomLeft, '+'}, {0xBC, LineGlyph::BottomRight, '+'},
        {0xDA, LineGlyph::TopLeft, '+'},    {0xD9, LineGlyph::BottomRight, '+'},
        {0xCD, LineGlyph::HLine, '-'},      {0xC4, LineGlyph::HLine, '-'},
        {0xBA, LineGlyph::VLine, '|'},      {0xB3, LineGlyph::VLine, '|'},
        {0xC3, LineGlyph::TeeLeft, '+'},    {0xB4, LineGlyph::TeeRight, '+'},
        {0xC7, LineGlyph::TeeLeft, '+'},    {0xB5, LineGlyph::TeeRight, '+'},
        {0xC2, LineGlyph::TeeTop, '+'},     {0xD1, LineGlyph::TeeTop, '+'},
        {0xC1, LineGlyph::TeeBottom, '+'},  {0xCF, LineGlyph::TeeBottom, '+'},
        {0xC5, LineGlyph::Cross, '+'},      {0xD8, LineGlyph::Cross, '+'},
        {0xB8, LineGlyph::TopRight, '+'},   {0xD4, LineGlyph::BottomLeft, '+'},
        {0xB1, LineGlyph::Board, '#'},      {0xDB, LineGlyph::Block, '#'},
        {0xFE, LineGlyph::Bullet, '*'},     {0x1E, LineGlyph::ArrowUp, '^'},
        {0x1F, LineGlyph::ArrowDown, 'v'},  {0x11, LineGlyph::ArrowLeft, '<'},
        {0x10, LineGlyph::ArrowRight, '>'}, {'A', LineGlyph::None, 'A'},
        {0x94, LineGlyph::None, '?'},       {0x00, LineGlyph::None, ' '},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(LineGlyphOf(c.ch), c.glyph);
        EXPECT_EQ(AsciiStandIn(c.ch), c.ascii);
    }
}

TEST(LineGlyphOf, EveryBoxCharacterHasALine) {
    // Reaches bytes the table does not name, such as 0xB6.
    for (int ch = 0xB3; ch <= 0xDA; ++ch) {
        SCOPED_TRACE(ch);
        EXPECT_NE(LineGlyphOf(uint8_t(ch)), LineGlyph::None);
    }
}

}  // namespace
