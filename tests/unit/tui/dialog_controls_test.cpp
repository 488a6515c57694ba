// Dialog controls in the memory screen: labels, Tab order, default buttons, validators on OK,
// check boxes, coloured texts and the input line's display.
#include <gtest/gtest.h>

#include "tui/button.h"
#include "tui/check_boxes.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/memory_screen.h"
#include "tui/palette.h"
#include "tui/program.h"
#include "tui/static_text.h"

namespace tui {
namespace {

// The tests queue keys, clicks and checks on the screen first; Run then plays them in that order
// while the dialog is open. What a check captures by reference must therefore live until Run
// returns, and values set in one check can be used in a later one. A key that closes the dialog
// has to end each script.
class ControlsTest : public ::testing::Test {
protected:
    // The palette mode is set through a free function and outlasts the fixture, so it is put back
    // here even when a test has failed in another mode.
    void TearDown() override {
        EXPECT_EQ(screen.Verdict(), "");
        SetPaletteMode(ColourMode::Colour);
    }

    // Runs the dialog on the desktop and keeps it, so that its controls can be read after.
    uint16_t Run(Dialog& dialog) { return program.GetDesktop()->ExecView(dialog); }

    // The order of these members matters: the program is built on the screen, and Top asks the
    // program for its desktop.
    MemoryScreen screen{80, 25};
    Program program{screen};
    // The screen row of the desktop's top row, where the dialogs are put.
    const int Top = program.GetDesktop()->Origin().y;
};

// Ownership goes to the dialog; the pointer returned keeps the control's own type, for calls such
// as Text() or Bind(), and is good only as long as the dialog lives.
template <class T>
T* Add(Dialog& dialog, std::unique_ptr<T> view) {
    return dialog.Insert(std::move(view));
}

TEST_F(ControlsTest, LabelsFocusTheirControlsAndLightUpWithThem) {
    Dialog dialog(Rect(0, 0, 60, 12), "Labels");
    auto* name = Add(dialog, std::make_unique<InputLine>(Rect(20, 2, 40, 3), 20));
    Add(dialog, std::make_unique<Label>(Rect(1, 2, 20, 3), "~K~estrune-Adresse :", name));
    auto* domain = Add(dialog, std::make_unique<InputLine>(Rect(20, 3, 40, 4), 20));
    Add(dialog, std::make_unique<Label>(Rect(1, 3, 20, 4), "Fido~d~omain       :", domain));
    Add(dialog, std::make_unique<Button>(Rect(40, 8, 50, 10), "O~k~", cmOK, bfDefault));
    dialog.SetCurrent(name);
    // Filled by the first check during Run and compared in the later ones.
    uint8_t lit = 0;
    uint8_t unlit = 0;
    screen.Check([&] {
        EXPECT_EQ(screen.RowText(Top + 2).substr(1, 20), " Kestrune-Adresse : ");
        // Labels draw their text after one blank, so column 2 holds the hot letter K and column 3
        // a plain letter in both rows. Only the label of the focused line, name, is lit here.
        lit = screen.CellAt(3, Top + 2).attr;
        unlit = screen.CellAt(3, Top + 3).attr;
        EXPECT_NE(lit, unlit);
        // The hot letter has its own colour.
        EXPECT_NE(screen.CellAt(2, Top + 2).attr, lit);
    });
    // The focus moves to domain, so the two label colours must change places.
    screen.Press(AltKeyFor('d')).Check([&] {
        EXPECT_TRUE(domain->GetState(sfFocused));
        EXPECT_EQ(screen.CellAt(3, Top + 3).attr, lit);
        EXPECT_EQ(screen.CellAt(3, Top + 2).attr, unlit);
    });
    // Alt-K goes to the label (it comes before the button "O~k~").
    screen.Press(AltKeyFor('k')).Check([&] { EXPECT_TRUE(name->GetState(sfFocused)); });
    // Column 5 lies on the label, not on the input line (which starts at column 20): a click on
    // the label must hand the focus on too.
    screen.Click(5, Top + 3).Check([&] { EXPECT_TRUE(domain->GetState(sfFocused)); });
    // A plain k is typed into the focused line, not taken as a hot letter.
    screen.TypeText("k").Press(kbEnter);
    // Enter reaches the default button although domain has the focus. The k went to domain because
    // the click had focused it last.
    EXPECT_EQ(Run(dialog), cmOK);
    EXPECT_EQ(domain->Text(), "k");
}

TEST_F(ControlsTest, TabFollowsTheInsertionOrderAndComesBackWithShiftTab) {
    Dialog dialog(Rect(0, 0, 60, 12), "Tab");
    auto* first = Add(dialog, std::make_unique<InputLine>(Rect(2, 2, 20, 3), 10));
    // Stands between two controls in the insertion order, so the first Tab has to step over it.
    Add(dialog, std::make_unique<StaticText>(Rect(2, 3, 20, 4), "not selectable"));
    auto* boxes = Add(dialog, std::make_unique<CheckBoxes>(Rect(2, 4, 30, 6),
                                                           std::vector<std::string>{"one", "two"}));
    auto* cancel =
        Add(dialog, std::make_unique<Button>(Rect(2, 8, 12, 10), "Cancel", cmCancel, bfNormal));
    auto* ok = Add(dialog, std::make_unique<Button>(Rect(20, 8, 30, 10), "O~k~", cmOK, bfDefault));
    dialog.SetCurrent(first);
    // Starting from first, the fourth Tab wraps from the last control to the first one, and the
    // fifth shows that the round goes on.
    const std::vector<View*> order = {boxes, cancel, ok, first, boxes};
    for (View* expected : order) {
        // The loop variable is captured by value: it is gone by the time Run plays the check.
        screen.Press(kbTab).Check([&, expected] { EXPECT_EQ(dialog.Current(), expected); });
    }
    screen.Press(kbShiftTab).Check([&] { EXPECT_EQ(dialog.Current(), first); });
    // Going back from the first control wraps to the last.
    screen.Press(kbShiftTab).Check([&] { EXPECT_EQ(dialog.Current(), ok); });
    screen.Press(kbEsc);
    EXPECT_EQ(Run(dialog), cmCancel);
}

TEST_F(ControlsTest, EnterPressesTheDefaultButtonOrTheFocusedOne) {
    // Tabs go from the line to Cancel and then to Ok, so one Tab makes the focused button and the
    // default button differ: there the focused one must win.
    struct Case {
        const char* name;
        int tabs;  // from the input line
        uint16_t result;
    } cases[] = {
        {"input line focused: the default button", 0, cmOK},
        {"normal button focused: that button", 1, cmCancel},
        {"default button focused", 2, cmOK},
    };
    // Each case gets a fresh dialog, so that the focus left by one case cannot shift the Tab count
    // of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(Rect(0, 0, 40, 10), "Enter");
        auto* line = Add(dialog, std::make_unique<InputLine>(Rect(2, 2, 20, 3), 10));
        Add(dialog, std::make_unique<Button>(Rect(2, 6, 12, 8), "Cancel", cmCancel, bfNormal));
        Add(dialog, std::make_unique<Button>(Rect(20, 6, 30, 8), "O~k~", cmOK, bfDefault));
        dialog.SetCurrent(line);
        for (int i = 0; i < c.tabs; ++i) {
            screen.Press(kbTab);
        }
        screen.Press(kbEnter);
        EXPECT_EQ(Run(dialog), c.result);
    }
}

TEST_F(ControlsTest, ButtonsDrawTheirShadowAndAnswerHotLettersAndClicks) {
    Dialog dialog(Rect(0, 0, 40, 10), "Buttons");
    auto* line = Add(dialog, std::make_unique<InputLine>(Rect(2, 2, 20, 3), 10));
    Add(dialog, std::make_unique<Button>(Rect(2, 6, 12, 8), "~Y~es", cmYes, bfNormal));
    Add(dialog, std::make_unique<Button>(Rect(20, 6, 30, 8), "O~k~", cmOK, bfDefault));
    dialog.SetCurrent(line);
    screen.Check([&] {
        // The button is 10 columns by 2 rows: nine columns of face with the text centred, then a
        // lower half block as the shadow's right edge. The row below has two blanks and eight
        // upper half blocks.
        EXPECT_EQ(screen.RowText(Top + 6).substr(2, 10), "   Yes   \xDC");
        EXPECT_EQ(screen.RowText(Top + 7).substr(2, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
        // Default and normal buttons differ in colour; the hot letter differs from the rest.
        EXPECT_NE(screen.CellAt(22, Top + 6).attr, screen.CellAt(4, Top + 6).attr);
        // With the text centred in nine columns, Y stands at column 5 and e at column 6. The check
        // before compares the same place in both buttons, two columns from their left edge.
        EXPECT_NE(screen.CellAt(5, Top + 6).attr, screen.CellAt(6, Top + 6).attr);
    });
    // A plain y typed into the line stays there; Alt-Y presses the button.
    screen.TypeText("y").Press(AltKeyFor('y'));
    EXPECT_EQ(Run(dialog), cmYes);
    EXPECT_EQ(line->Text(), "y");

    // A press shows the button pushed; the release outside it presses nothing.
    screen.MouseDown(24, Top + 6)
        .Check([&] { EXPECT_EQ(screen.RowText(Top + 7).substr(20, 10), "          "); })
        .MouseMove(35, Top + 3)
        .MouseUp(35, Top + 3)
        .Click(5, Top + 6);
    // The press began on Ok. Had the release at column 35 counted, Run would have ended with cmOK
    // before the click on Yes was played.
    EXPECT_EQ(Run(dialog), cmYes);
}

TEST_F(ControlsTest, ValidatorsRefuseOnOkWithTheirMessageAndCancelAlwaysCloses) {
    Dialog dialog(Rect(0, 0, 60, 12), "Valid");
    auto* id = Add(dialog, std::make_unique<InputLine>(Rect(20, 2, 24, 3), 2,
                                                       std::make_unique<PictureValidator>("&&")));
    auto* maxLen =
        Add(dialog, std::make_unique<InputLine>(Rect(20, 3, 31, 4), 9,
                                                std::make_unique<RangeValidator>(8192, 999999999)));
    Add(dialog, std::make_unique<Button>(Rect(40, 8, 50, 10), "O~k~", cmOK, bfDefault));
    // The bound 0 is shown in the line once the bindings are loaded. It is below 8192, so this
    // line will refuse OK later without any typing.
    int32_t number = 0;
    maxLen->Bind(&number);
    LoadBindings(dialog);
    dialog.SetCurrent(id);
    screen.TypeText("a1").Check([&] {
        // The picture turns a into A and does not let the 1 in.
        EXPECT_EQ(id->Text(), "A");
        EXPECT_EQ(screen.RowText(Top + 3).substr(20, 3), " 0 ");
    });
    // A single letter does not fill the picture "&&", so OK is refused and the message box opens
    // while the dialog stays open.
    screen.Press(kbEnter).Check([&] {
        EXPECT_TRUE(screen.Find("Error").has_value());
        EXPECT_TRUE(screen.Find("Input does not conform to picture:").has_value());
        const auto picture = screen.Find("&&");
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->y, screen.Find("Input does not")->y + 1);
    });
    // This Enter closes the message only. The refused line has the focus and its text selected,
    // ready to be replaced.
    screen.Press(kbEnter).Check([&] {
        EXPECT_FALSE(screen.Find("Input does not").has_value());
        EXPECT_TRUE(id->GetState(sfFocused));
        EXPECT_TRUE(id->Editor().HasSelection());
    });
    // End drops the selection first; otherwise the b would replace the A instead of making AB. Now
    // id passes, and OK is stopped by the next line, which still holds 0.
    screen.Press(kbEnd).TypeText("b").Press(kbEnter).Check([&] {
        // Wrapped in the box's 35 columns.
        const auto message = screen.Find("Value not in the range 8192 to");
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(screen.Find("999999999")->y, message->y + 1);
    });
    // The focus goes to the line that refused, even though Enter was pressed in another.
    screen.Press(kbEnter).Check([&] { EXPECT_TRUE(maxLen->GetState(sfFocused)); });
    screen.Press(kbEsc);
    // Esc closes the dialog although maxLen is still out of range: cancelling asks no validator.
    EXPECT_EQ(Run(dialog), cmCancel);
    EXPECT_EQ(id->Text(), "AB");

    // Corrected, OK is taken and the number goes back to the field.
    screen.TypeText("65536").Press(kbEnter);
    // The same dialog runs again with the focus still in maxLen, so the digits are typed there.
    EXPECT_EQ(Run(dialog), cmOK);
    StoreBindings(dialog);
    EXPECT_EQ(number, 65536);
}

// The picture that refuses a half-filled field lets an empty one through. The dialog has no
// button, so OK is sent as a command.
TEST_F(ControlsTest, EmptyPictureFieldIsAccepted) {
    Dialog dialog(Rect(0, 0, 40, 10), "Empty");
    auto* id = Add(dialog, std::make_unique<InputLine>(Rect(2, 2, 6, 3), 2,
                                                       std::make_unique<PictureValidator>("&&")));
    dialog.SetCurrent(id);
    screen.Command(cmOK);
    EXPECT_EQ(Run(dialog), cmOK);
}

TEST_F(ControlsTest, CheckBoxesToggleBySpaceAndClickAndMoveByArrows) {
    Dialog dialog(Rect(0, 0, 40, 12), "Flags");
    auto* boxes = Add(dialog, std::make_unique<CheckBoxes>(
                                  Rect(2, 2, 30, 6),
                                  std::vector<std::string>{"Splitten von Msgs", "Areafix-Hack",
                                                           "Pointremapping", "Mausnetz wandeln"}));
    // One bit for each box, the lowest for the first: 0x0004 ticks the third, Pointremapping.
    uint16_t flags = 0x0004;
    boxes->Bind(&flags);
    LoadBindings(dialog);
    dialog.SetCurrent(boxes);
    screen.Check([&] {
        EXPECT_EQ(screen.RowText(Top + 2).substr(2, 22), " [ ] Splitten von Msgs");
        EXPECT_EQ(screen.RowText(Top + 4).substr(2, 19), " [X] Pointremapping");
        // The cursor stands between the brackets of the selected box, at first the top one.
        EXPECT_EQ(screen.CursorPosition(), (Point{4, Top + 2}));
    });
    // The first space sets bit 0 (0x0005); two steps down, the second clears bit 2 (0x0001).
    screen.TypeText(" ").Press(kbDown).Press(kbDown).TypeText(" ");
    // From index 2 the three steps up give 1, 0 and then 3.
    screen.Press(kbUp).Press(kbUp).Press(kbUp).Check([&] {
        EXPECT_EQ(boxes->Selected(), 3);  // wrapped round
        EXPECT_EQ(screen.RowText(Top + 2).substr(2, 5), " [X] ");
    });
    // The click falls on the second row and sets bit 1, which makes 0x0003; it needs no space key
    // after it.
    screen.Click(10, Top + 3).Command(cmOK);
    EXPECT_EQ(Run(dialog), cmOK);
    StoreBindings(dialog);
    EXPECT_EQ(flags, 0x0003);
}

TEST_F(ControlsTest, ColorTextUsesItsAttributeOnlyWithTheColourPalette) {
    for (ColourMode mode : {ColourMode::Colour, ColourMode::BlackWhite, ColourMode::Monochrome}) {
        SCOPED_TRACE(int(mode));
        // Set before the dialog is made, so that everything in it is drawn in this mode.
        SetPaletteMode(mode);
        Dialog dialog(Rect(0, 0, 40, 10), "Colours");
        Add(dialog, std::make_unique<ColorText>(Rect(1, 1, 30, 2), " Namen und Adressen:", 0x7E));
        Add(dialog, std::make_unique<StaticText>(Rect(1, 2, 30, 3), "plain"));
        screen.Check([&] {
            const uint8_t plain = screen.CellAt(2, Top + 2).attr;
            const uint8_t heading = screen.CellAt(2, Top + 1).attr;
            EXPECT_EQ(screen.RowText(Top + 1).substr(1, 20), " Namen und Adressen:");
            if (mode == ColourMode::Colour) {
                EXPECT_EQ(heading, 0x7E);
                EXPECT_EQ(plain, 0x70);
            } else {
                // Without the colour palette the attribute given to the heading is ignored, and it
                // looks like plain static text.
                EXPECT_EQ(heading, plain);
            }
        });
        screen.Press(kbEsc);
        EXPECT_EQ(Run(dialog), cmCancel);
    }
}

TEST_F(ControlsTest, InputLineScrollsWithMarksAndMasksAPassword) {
    Dialog dialog(Rect(0, 0, 40, 10), "Lines");
    auto* line = Add(dialog, std::make_unique<InputLine>(Rect(2, 2, 10, 3), 20));
    auto* password = Add(dialog, std::make_unique<InputLine>(Rect(2, 4, 10, 5), 20));
    // Masking changes the display only; Text() still gives the real characters.
    password->SetMasked(true);
    password->SetText("geheim");
    dialog.SetCurrent(line);
    screen.TypeText("0123456789").Check([&] {
        // Of the eight columns the outer two are kept for the scroll marks, leaving six for text.
        // With the cursor behind the tenth digit, 0123 has scrolled off and the left mark shows
        // it. The literal is split because the digits would otherwise be read as part of the hex
        // escape.
        EXPECT_EQ(screen.RowText(Top + 2).substr(2, 8),
                  "\x11"
                  "456789 ");
        EXPECT_EQ(screen.CursorPosition(), (Point{9, Top + 2}));
        EXPECT_EQ(screen.RowText(Top + 4).substr(2, 8), " ****** ");
    });
    screen.Press(kbHome).Check([&] {
        // Back at the start, 6789 is hidden on the right and the mark changes sides.
        EXPECT_EQ(screen.RowText(Top + 2).substr(2, 8), " 012345\x10");
        EXPECT_EQ(screen.CursorPosition(), (Point{3, Top + 2}));
    });
    // Ins switches to overwriting, shown by the block cursor.
    screen.Check([&] { EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Normal); });
    // Home left the cursor before the 0, so a and b take the places of 0 and 1 and the length
    // stays ten.
    screen.Press(kbIns).TypeText("ab").Check([&] {
        EXPECT_EQ(line->Text(), "ab23456789");
        EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Block);
    });
    // Inserting again, the c pushes the 2 along and the text grows to eleven characters.
    screen.Press(kbIns).TypeText("c").Check([&] {
        EXPECT_EQ(line->Text(), "abc23456789");
        EXPECT_EQ(screen.ShownCursorShape(), CursorShape::Normal);
    });
    // Entering the line selects everything: typing replaces it. The line left shows its start.
    screen.Press(kbEnd).Press(kbTab).Check([&] {
        EXPECT_TRUE(password->Editor().HasSelection());
        // End had scrolled the line to its tail, so seeing abc234 proves that leaving it scrolls
        // back.
        EXPECT_EQ(screen.RowText(Top + 2).substr(2, 8), " abc234\x10");
    });
    screen.TypeText("neu").Press(kbEsc);
    EXPECT_EQ(Run(dialog), cmCancel);
    // The selected "geheim" was replaced as a whole. Esc does not bring the old text back.
    EXPECT_EQ(password->Text(), "neu");
}

}  // namespace
}  // namespace tui

namespace tui {
namespace {

TEST_F(ControlsTest, AnIdleDialogIsNotPaintedAgain) {
    Dialog dialog(Rect(0, 0, 60, 14), "Idle");
    auto* line = Add(dialog, std::make_unique<InputLine>(Rect(20, 2, 40, 3), 20));
    Add(dialog, std::make_unique<Label>(Rect(1, 2, 20, 3), "~N~ame", line));
    Add(dialog, std::make_unique<ColorText>(Rect(1, 4, 20, 5), "Heading", 0x7E));
    auto* boxes = Add(dialog, std::make_unique<CheckBoxes>(Rect(2, 6, 30, 8),
                                                           std::vector<std::string>{"a", "b"}));
    Add(dialog, std::make_unique<Button>(Rect(40, 10, 50, 12), "O~k~", cmOK, bfDefault));
    // Runs the same dialog twice, once with a text cursor in the line and its label lit, once with
    // the check boxes focused. The casts give the list a single element type.
    for (View* focused : {static_cast<View*>(line), static_cast<View*>(boxes)}) {
        dialog.SetCurrent(focused);
        int presents = 0;
        // The count is read inside a queued check, after two idle rounds, because a reading taken
        // before Run would miss the dialog's first painting. Five more idle rounds must then leave
        // it unchanged.
        screen.Idle(2).Check([&] { presents = screen.Presents(); }).Idle(5).Check([&] {
            EXPECT_EQ(screen.Presents(), presents);
        });
        screen.Press(kbEsc);
        EXPECT_EQ(Run(dialog), cmCancel);
    }
}

}  // namespace
}  // namespace tui
