// Message boxes and the input box, answered through the memory screen.
#include "tui/message_box.h"

#include <gtest/gtest.h>

#include "tui/desktop.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

// Each answer is queued before MessageBox is called, because the call runs the dialog and returns
// only when it has been answered. Tab moves from Yes to No, so the following Enter gives cmNo
// instead of the first button's cmYes.
TEST(MessageBoxTest, AnswersGiveTheCommandOfTheButton) {
    struct Case {
        const char* name;
        std::function<void(MemoryScreen&)> answer;
        uint16_t result;
    } cases[] = {
        {"Enter presses the first button", [](MemoryScreen& s) { s.Press(kbEnter); }, cmYes},
        {"Alt-N", [](MemoryScreen& s) { s.Press(AltKeyFor('n')); }, cmNo},
        {"plain n", [](MemoryScreen& s) { s.TypeText("n"); }, cmNo},
        {"Tab then Enter", [](MemoryScreen& s) { s.Press(kbTab).Press(kbEnter); }, cmNo},
        {"Esc", [](MemoryScreen& s) { s.Press(kbEsc); }, cmCancel},
        // The 40x9 box is centred on the 25 rows; its three buttons are 10 wide, 2 apart.
        {"No clicked", [](MemoryScreen& s) { s.Click(38, 14); }, cmNo},
        {"Cancel clicked", [](MemoryScreen& s) { s.Click(50, 14); }, cmCancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryScreen screen(80, 25);
        Program program(screen);
        // The clicks rely on a desktop that fills the screen. The box then starts at column (80 -
        // 40) / 2 = 20 and row (25 - 9) / 2 = 8. The buttons take 3 * 10 + 2 * 2 = 34 columns and
        // begin 3 columns inside the box, so No covers 35 to 44 and Cancel 47 to 56, both with
        // their label on row 14.
        ASSERT_EQ(program.GetDesktop()->GetBounds(), Rect(0, 0, 80, 25));
        c.answer(screen);
        EXPECT_EQ(MessageBox("Save the file?", mfConfirmation | mfYesNoCancel), c.result);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// The kind in the flags selects the title, while the button flags are combined with it separately.
TEST(MessageBoxTest, TitlesButtonsAndCentredText) {
    struct Case {
        uint16_t kind;
        const char* title;
    } cases[] = {
        {mfWarning, " Warning "},
        {mfError, " Error "},
        {mfInformation, " Information "},
        {mfConfirmation, " Confirm "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        MemoryScreen screen(80, 25);
        Program program(screen);
        const int top = program.GetDesktop()->Origin().y;
        // Queued before the call below, so it runs while the box is on the screen.
        screen.Check([&] {
            // A 40-column box in the middle of the desktop.
            const auto title = screen.Find(c.title);
            // A failed ASSERT leaves just this lambda, which is enough to keep the lines below
            // from reading an empty optional.
            ASSERT_TRUE(title.has_value());
            EXPECT_EQ(screen.CellAt(20, title->y).ch, 0xC9);
            EXPECT_EQ(screen.CellAt(59, title->y).ch, 0xBB);
            EXPECT_EQ(title->y, top + (program.GetDesktop()->Size().y - 9) / 2);
            // The text area is 35 columns wide, so the 7 letters get (35 - 7) / 2 = 14 blanks on
            // either side.
            EXPECT_EQ(screen.RowText(title->y + 2).substr(23, 35),
                      "              Centred              ");
            const std::string buttons = screen.RowText(title->y + 6).substr(20, 40);
            EXPECT_NE(buttons.find("OK"), std::string::npos);
            EXPECT_NE(buttons.find("Cancel"), std::string::npos);
            EXPECT_EQ(buttons.find("Yes"), std::string::npos);
        });
        screen.Press(kbEnter);
        // The leading \x03 asks for centred text and is not displayed. The literal is split
        // because C and e are hex digits and would be read as part of the escape.
        EXPECT_EQ(MessageBox("\x03"
                             "Centred",
                             c.kind | mfOKCancel),
                  cmOK);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// Each \r starts a new line. The button label must come right below the sixth line, which shows
// that the box grew with the text instead of cutting it off or covering it.
TEST(MessageBoxTest, ALongTextMakesTheBoxHigher) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    const std::string text = "Line one\rLine two\rLine three\rLine four\rLine five\rLine six";
    screen.Check([&] {
        EXPECT_TRUE(screen.Find("Line six").has_value());
        EXPECT_EQ(screen.Find("OK")->y, screen.Find("Line six")->y + 1);
    });
    screen.Press(kbEnter);
    EXPECT_EQ(MessageBox(text, mfInformation | mfOKButton), cmOK);
    EXPECT_EQ(screen.Verdict(), "");
}

// Without a program there is nothing to run the dialog, so the call returns cmCancel at once, even
// though the box would have had just an OK button.
TEST(MessageBoxTest, NoProgramNoBox) {
    EXPECT_EQ(MessageBox("nobody sees this", mfError | mfOKButton), cmCancel);
}

// The string is both the initial text and the result. Typing "new" gives "new" and not "oldnew",
// so the initial text is replaced by the first typed character.
TEST(InputBoxTest, OkTakesTheTextCancelKeepsIt) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    std::string text = "old";
    screen.Check([&] { EXPECT_TRUE(screen.Find("~N~ame").has_value()); })
        .TypeText("new")
        .Press(kbEnter);
    EXPECT_EQ(InputBox("Rename", "~N~ame", text, 20), cmOK);
    EXPECT_EQ(text, "new");
    // The second answer is queued after the first box has returned. Esc drops the typed "other"
    // and leaves the string as the first box set it.
    screen.TypeText("other").Press(kbEsc);
    EXPECT_EQ(InputBox("Rename", "~N~ame", text, 20), cmCancel);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
