// History lists of input lines: recorded on OK, offered by the drop-down.
#include "tui/history_view.h"

#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/history.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

TEST(HistoryList, MostRecentFirstWithoutDuplicatesAndLimited) {
    // The lists are reached through free functions and outlive a single test, so each test here
    // starts by emptying them.
    HistoryClear();
    HistoryAdd(3, "a");
    HistoryAdd(3, "b");
    HistoryAdd(3, "a");
    HistoryAdd(3, "");
    HistoryAdd(4, "other");
    // Adding "a" again moves it to the front instead of listing it twice, the empty text is not
    // recorded, and "other" went to the separate list 4.
    EXPECT_EQ(HistoryEntries(3), (std::vector<std::string>{"a", "b"}));
    for (int i = 0; i < 30; ++i) {
        HistoryAdd(3, std::to_string(i));
    }
    // Thirty more entries overfill list 3, which drops the oldest and keeps "29" in front. List 4
    // is not touched by this.
    EXPECT_EQ(HistoryEntries(3).size(), HistoryLimit);
    EXPECT_EQ(HistoryEntries(3).front(), "29");
    EXPECT_EQ(HistoryEntries(4).size(), 1u);
}

class HistoryViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        HistoryClear();
        dialog = program.GetDesktop()->Insert(std::make_unique<Dialog>(Rect(0, 0, 40, 14), "H"));
        line = dialog->Insert(std::make_unique<InputLine>(Rect(2, 2, 20, 3), 30));
        // History is given the pointer to the input line, so the line has to be inserted first.
        // The 7 is the list that the test reads back.
        dialog->Insert(std::make_unique<History>(Rect(20, 2, 23, 3), line, 7));
        dialog->Insert(std::make_unique<Button>(Rect(28, 10, 38, 12), "O~K~", cmOK, bfDefault));
        dialog->SetCurrent(line);
        // Checks read screen cells, so positions inside the dialog are added to this corner: the
        // arrow at column 20 is looked for at origin.x + 20.
        origin = dialog->GetScreenBounds().a;
    }
    void TearDown() override { EXPECT_EQ(screen.Verdict(), ""); }
    // The desktop keeps the dialog, which can therefore be run several times with its text intact.
    uint16_t Run() { return program.GetDesktop()->ExecView(*dialog); }

    // The program is built on the screen, so the screen has to be declared before it.
    MemoryScreen screen{80, 25};
    Program program{screen};
    Dialog* dialog = nullptr;
    InputLine* line = nullptr;
    Point origin;
};

TEST_F(HistoryViewTest, OkRecordsAndTheDropDownOffersTheEntries) {
    screen.Check(
        [&] { EXPECT_EQ(screen.RowText(origin.y + 2).substr(origin.x + 20, 3), "\xDE\x19\xDD"); });
    screen.TypeText("first").Press(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    // With "first" selected, the typed "second" replaces it instead of being appended.
    line->SelectAll(true);
    screen.TypeText("second").Press(kbEnter);
    EXPECT_EQ(Run(), cmOK);
    EXPECT_EQ(HistoryEntries(7), (std::vector<std::string>{"second", "first"}));

    line->SetText("");
    // Down opens the list on the newest entry, the next Down moves to "first" and Enter copies
    // that into the line.
    screen.Press(kbDown)
        .Check([&] {
            // The list's frame starts a row above and a column left of the line.
            EXPECT_EQ(screen.CellAt(origin.x + 1, origin.y + 1).ch, 0xC9);
            EXPECT_EQ(screen.RowText(origin.y + 2).substr(origin.x + 3, 6), "second");
            EXPECT_EQ(screen.RowText(origin.y + 3).substr(origin.x + 3, 5), "first");
        })
        .Press(kbDown)
        .Press(kbEnter)
        .Check([&] { EXPECT_EQ(line->Text(), "first"); });
    // A click on the arrow opens it too; Esc keeps the text.
    screen.Click(origin.x + 21, origin.y + 2).Press(kbEsc).Check([&] {
        EXPECT_EQ(line->Text(), "first");
        EXPECT_TRUE(line->GetState(sfFocused));
    });
    // The earlier Esc closed only the list, so another is needed to end the dialog.
    screen.Press(kbEsc);
    EXPECT_EQ(Run(), cmCancel);
}

}  // namespace
}  // namespace tui
