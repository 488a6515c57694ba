// Scroll bars and the scroller that follows them, in a window on the memory screen.
#include "tui/scroll_bar.h"

#include <gtest/gtest.h>

#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/program.h"
#include "tui/scroller.h"
#include "tui/window.h"

namespace tui {
namespace {

// A scroller that counts the broadcasts its bar sent.
class CountingScroller : public Scroller {
public:
    using Scroller::Scroller;
    void HandleEvent(Event& event) override {
        if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
            ++changes;
        }
        Scroller::HandleEvent(event);
    }
    void Draw() override {}
    int changes = 0;
};

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = std::make_unique<Window>(Rect(0, 0, 30, 12), "Scroll");
        bar = StandardScrollBar(*made, sbVertical | sbHandleKeyboard);
        Rect inside = made->Interior();
        inside.b.x -= 1;
        scroller = made->Insert(std::make_unique<CountingScroller>(inside, nullptr, bar));
        scroller->SetLimit(10, 50);  // 10 rows shown: values 0 to 40
        window = program.InsertWindow(std::move(made));
        origin = window->GetScreenBounds().a;
    }
    void TearDown() override { EXPECT_EQ(screen.Verdict(), ""); }

    // The bar's column, top to bottom, as characters.
    std::string Column() const {
        std::string column;
        for (int y = 1; y < 11; ++y) {
            column.push_back(char(screen.CellAt(origin.x + 29, origin.y + y).ch));
        }
        return column;
    }

    MemoryScreen screen{80, 25};
    Program program{screen};
    Window* window = nullptr;
    ScrollBar* bar = nullptr;
    CountingScroller* scroller = nullptr;
    Point origin;
};

TEST_F(ScrollBarTest, ArrowsPagesAndTheThumb) {
    EXPECT_EQ(bar->Max(), 40);
    EXPECT_EQ(bar->PageStep(), 9);
    const Point down{origin.x + 29, origin.y + 10};
    screen.Check([&] { EXPECT_EQ(Column(), "\x1E\xFE\xB1\xB1\xB1\xB1\xB1\xB1\xB1\x1F"); });
    screen.Click(down.x, down.y).Check([&] {
        EXPECT_EQ(bar->Value(), 1);
        EXPECT_EQ(scroller->Delta(), (Point{0, 1}));
        EXPECT_EQ(scroller->changes, 1);
    });
    screen.Click(down.x, down.y - 2).Check([&] { EXPECT_EQ(bar->Value(), 10); });
    // Dragging the thumb to the last page cell gives the maximum.
    screen.Check([&] { EXPECT_EQ(Column()[3], '\xFE'); })
        .MouseDown(down.x, origin.y + 4)
        .MouseMove(down.x, origin.y + 9)
        .MouseUp(down.x, origin.y + 9)
        .Check([&] {
            EXPECT_EQ(bar->Value(), 40);
            EXPECT_EQ(Column(), "\x1E\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xFE\x1F");
        });
    // Held on the up arrow, it repeats.
    screen.MouseDown(down.x, origin.y + 1).Wait(1000).MouseUp(down.x, origin.y + 1).Check([&] {
        EXPECT_LT(bar->Value(), 39);
        EXPECT_EQ(scroller->Delta().y, bar->Value());
    });
    screen.Command(cmQuit);
    program.Run();
}

TEST_F(ScrollBarTest, KeysInPostProcessAndLimits) {
    screen.Press(kbPgDn).Check([&] { EXPECT_EQ(bar->Value(), 9); });
    screen.Press(kbDown).Check([&] { EXPECT_EQ(bar->Value(), 10); });
    screen.Press(kbCtrlPgDn).Check([&] { EXPECT_EQ(bar->Value(), 40); });
    screen.Press(kbDown).Check([&] {
        EXPECT_EQ(bar->Value(), 40);
        EXPECT_EQ(scroller->changes, 3);  // no broadcast without a change
    });
    screen.Press(kbCtrlPgUp).Check([&] { EXPECT_EQ(scroller->Delta(), (Point{0, 0})); });
    screen.Command(cmQuit);
    program.Run();
    // A smaller area clamps the value; no range shows the empty bar.
    bar->SetValue(30);
    scroller->SetLimit(10, 5);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->Max(), 0);
}

TEST_F(ScrollBarTest, BarsHideWhileTheScrollerIsNotSelected) {
    EXPECT_TRUE(bar->GetState(sfVisible));
    auto* other = program.InsertWindow(std::make_unique<Window>(Rect(40, 0, 70, 10), "Other"));
    EXPECT_TRUE(other->GetState(sfActive));
    EXPECT_FALSE(bar->GetState(sfVisible));
    window->Select();
    EXPECT_TRUE(bar->GetState(sfVisible));
}

}  // namespace
}  // namespace tui
