// Tile and cascade rectangles, and the desktop commands that use them.
#include "tui/tile.h"

#include <gtest/gtest.h>

#include <vector>

#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/program.h"
#include "tui/window.h"

namespace tui {
namespace {

// Columns are filled top to bottom, left to right. Five windows need three columns of 1, 2 and 2,
// seven need 2, 2 and 3, so the extra ones go to the last columns.
TEST(TileTest, GridIsAsSquareAsPossibleWithLongerLastColumns) {
    struct Case {
        int count;
        std::vector<Rect> rects;
    };
    // The area starts at row 1, so a missing offset shows. Its 23 rows in three parts split at 1 +
    // 7 = 8 and 1 + 15 = 16; the 80 columns split at 26 and 53.
    const Rect area(0, 1, 80, 24);
    const Case cases[] = {
        {0, {}},
        {1, {Rect(0, 1, 80, 24)}},
        {2, {Rect(0, 1, 40, 24), Rect(40, 1, 80, 24)}},
        {3, {Rect(0, 1, 40, 24), Rect(40, 1, 80, 12), Rect(40, 12, 80, 24)}},
        {4, {Rect(0, 1, 40, 12), Rect(0, 12, 40, 24), Rect(40, 1, 80, 12), Rect(40, 12, 80, 24)}},
        {5,
         {Rect(0, 1, 26, 24), Rect(26, 1, 53, 12), Rect(26, 12, 53, 24), Rect(53, 1, 80, 12),
          Rect(53, 12, 80, 24)}},
        {7,
         {Rect(0, 1, 26, 12), Rect(0, 12, 26, 24), Rect(26, 1, 53, 12), Rect(26, 12, 53, 24),
          Rect(53, 1, 80, 8), Rect(53, 8, 80, 16), Rect(53, 16, 80, 24)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(TileRects(area, c.count), c.rects);
    }
    std::vector<Rect> nine = TileRects(area, 9);
    ASSERT_EQ(nine.size(), 9u);
    EXPECT_EQ(nine[8], Rect(53, 16, 80, 24));
}

// Each rectangle starts one cell further right and down, while the lower right corner stays fixed.
TEST(TileTest, CascadeStepsInAndReachesTheCorner) {
    EXPECT_EQ(CascadeRects(Rect(0, 1, 80, 24), 3),
              (std::vector<Rect>{Rect(0, 1, 80, 24), Rect(1, 2, 80, 24), Rect(2, 3, 80, 24)}));
}

TEST(TileTest, DesktopCommandsArrangeTileableWindowsOnly) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    std::vector<Window*> windows;
    for (int i = 0; i < 3; ++i) {
        auto window = std::make_unique<Window>(Rect(5, 5, 30, 15), "w");
        // The third window is inserted last and so lies in front, but is not tileable; arranging
        // must pass over it.
        window->ChangeOptions(ofTileable, i < 2);
        windows.push_back(program.InsertWindow(std::move(window)));
    }
    Rect untouched = windows[2]->GetBounds();
    // Message delivers the command directly, so no event loop has to run.
    Message(&program, evCommand, cmTile, nullptr);
    // The front-most tileable window takes the first place.
    EXPECT_EQ(windows[1]->GetBounds(), Rect(0, 0, 40, 25));
    EXPECT_EQ(windows[0]->GetBounds(), Rect(40, 0, 80, 25));
    EXPECT_EQ(windows[2]->GetBounds(), untouched);
    Message(&program, evCommand, cmCascade, nullptr);
    // Cascading begins with the rear window, the opposite of tiling, so the front window is the
    // one stepped in.
    EXPECT_EQ(windows[0]->GetBounds(), Rect(0, 0, 80, 25));
    EXPECT_EQ(windows[1]->GetBounds(), Rect(1, 1, 80, 25));
}

}  // namespace
}  // namespace tui
