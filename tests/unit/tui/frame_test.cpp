// Frames: the junction characters and group boxes of framed children joined to the border.
#include <gtest/gtest.h>

#include "tui/dialog.h"
#include "tui/frame_lines.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

// The arguments give the line leaving the cell in each direction: 0 for none, 1 for single, 2 for
// double. The result is a code page 437 character, so {0, 1, 2, 2} is 0xD1, a double horizontal
// with a single stem down. A cell without lines gives 0.
TEST(FrameTest, JunctionCharactersFollowTheLinesOfTheCell) {
    struct Case {
        uint8_t up, down, left, right;
        uint8_t ch;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 0, 0, 0xB3},
        {2, 2, 0, 0, 0xBA},
        {0, 0, 2, 2, 0xCD},
        {0, 1, 0, 1, 0xDA},
        {0, 2, 0, 2, 0xC9},
        {0, 1, 2, 2, 0xD1},
        {1, 0, 2, 2, 0xCF},
        {2, 2, 0, 1, 0xC7},
        {2, 2, 1, 0, 0xB6},
        {1, 1, 1, 1, 0xC5},
        {2, 2, 1, 1, 0xD7},
        {1, 1, 2, 2, 0xD8},
        {2, 0, 0, 2, 0xC8},
        {1, 0, 1, 0, 0xD9},
        // Mixed styles on one axis take the heavier one; a line end is a straight line.
        {1, 2, 0, 1, 0xC7},
        {0, 0, 1, 2, 0xCD},
        {1, 0, 0, 0, 0xB3},
        {0, 0, 0, 2, 0xCD},
    };
    for (const Case& c : cases) {
        // The casts matter: a uint8_t would be streamed as a character, not as a number.
        SCOPED_TRACE(testing::Message() << int(c.up) << int(c.down) << int(c.left) << int(c.right));
        EXPECT_EQ(JunctionChar(c.up, c.down, c.left, c.right), c.ch);
    }
}

// Draws nothing itself, so the lines seen around it come from the frame of its owner. They lie one
// cell outside its bounds.
class FramedBox : public View {
public:
    explicit FramedBox(const Rect& bounds) : View(bounds) { options_ |= ofFramed; }
    void Draw() override {}
};

struct CellCase {
    int x, y;
    uint8_t ch;
};

// Uses EXPECT, so one run reports each wrong cell with its position.
void ExpectCells(const MemoryScreen& screen, std::initializer_list<CellCase> cells) {
    for (const CellCase& c : cells) {
        SCOPED_TRACE(testing::Message() << "cell " << c.x << "," << c.y);
        EXPECT_EQ(screen.CellAt(c.x, c.y).ch, c.ch);
    }
}

// The box Rect(1, 1, 50, 8) has its right line in column 50 and its lower line in row 8, while its
// left and upper lines fall on the dialog's border. Neighbouring boxes share a line, so three of
// them meet at (50, 8) as a cross, 0xC5. The lower right has no box, so (60, 12) stays blank.
TEST(FrameTest, FramedChildrenDrawBoxesJoinedToTheBorder) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, 80, 17), "Kestrune-Setup");
    dialog->Insert(std::make_unique<FramedBox>(Rect(1, 1, 50, 8)));
    dialog->Insert(std::make_unique<FramedBox>(Rect(1, 9, 50, 16)));
    dialog->Insert(std::make_unique<FramedBox>(Rect(51, 1, 79, 8)));
    program.InsertWindow(std::move(dialog));
    program.Paint();
    ExpectCells(screen, {{0, 0, 0xC9},
                         {50, 0, 0xD1},
                         {79, 0, 0xBB},
                         {0, 4, 0xBA},
                         {50, 4, 0xB3},
                         {0, 8, 0xC7},
                         {20, 8, 0xC4},
                         {50, 8, 0xC5},
                         {79, 8, 0xB6},
                         {50, 12, 0xB3},
                         {0, 16, 0xC8},
                         {50, 16, 0xCF},
                         {79, 16, 0xBC},
                         {60, 12, ' '}});
    // The title with its two spaces is 16 wide and centred: (80 - 16) / 2 = 32.
    EXPECT_EQ(screen.RowText(0).substr(32, 16), " Kestrune-Setup ");
    EXPECT_EQ(screen.RowText(0).substr(2, 3), "[\xFE]");
    EXPECT_EQ(screen.CellAt(20, 8).attr, 0x7F);
}

TEST(FrameTest, InactiveWindowHasSingleLinesAndNoIcons) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    auto back = std::make_unique<Window>(Rect(0, 0, 30, 10), "Back");
    back->Insert(std::make_unique<FramedBox>(Rect(1, 1, 10, 4)));
    program.InsertWindow(std::move(back));
    // Inserted last, this window becomes the active one and the first falls back to single lines.
    // The 2 is the number shown on its frame.
    program.InsertWindow(std::make_unique<Window>(Rect(40, 0, 70, 10), "Front", 2));
    program.Paint();
    // The active window has double lines except at its lower right corner, where (68, 9) and (69,
    // 9) are single.
    ExpectCells(screen, {{0, 0, 0xDA},
                         {10, 0, 0xC2},
                         {0, 4, 0xC3},
                         {29, 9, 0xD9},
                         {40, 0, 0xC9},
                         {68, 9, 0xC4},
                         {69, 9, 0xD9}});
    // The same three cells hold the bracketed icon on an active dialog; here the border runs
    // through.
    EXPECT_EQ(screen.RowText(0).substr(2, 3), "\xC4\xC4\xC4");
    // The window number stands left of the zoom icon.
    EXPECT_EQ(screen.RowText(0).substr(62, 6),
              "\xCD"
              "2\xCD[\x18]");
    // Shadow: two columns right of the front window and the row below, characters kept.
    EXPECT_EQ(screen.CellAt(70, 5).attr, 0x08);
    // The background's own character stays under the shadow; only its colour changes.
    EXPECT_EQ(screen.CellAt(70, 5).ch, 0xB1);
    EXPECT_EQ(screen.CellAt(45, 10).attr, 0x08);
    // The shadow below starts two columns in from the window's left edge at 40, so column 41 keeps
    // the background colour.
    EXPECT_EQ(screen.CellAt(41, 10).attr, 0x71);
}

}  // namespace
}  // namespace tui
