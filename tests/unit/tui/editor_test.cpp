// The editor view in a program on the memory screen: keys, drawing, mouse, scroll bars, the
// clipboard and the enabled commands.
#include "tui/editor.h"

#include <gtest/gtest.h>

#include <map>

#include "edit_cases.h"
#include "editor_fixture.h"
#include "tui/scroll_bar.h"

namespace tui {
namespace {

// Tests set the shared clipboard to an editor inside a window of their own program, which ends
// with the test body. The reset in TearDown drops that pointer so that no later test finds it.
class EditorTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEditorState(); }
    void TearDown() override { ResetEditorState(); }
};

// Posts one key of the shared cases as the terminal would deliver it.
void PressCaseKey(MemoryScreen& screen, const std::string& key) {
    // The names are those of the shared cases. "CY" is missing because its key code is made by
    // CtrlKeyFor below.
    static const std::map<std::string, KeyCode> keys = {
        {"L", kbLeft},       {"R", kbRight},      {"U", kbUp},         {"D", kbDown},
        {"WL", kbCtrlLeft},  {"WR", kbCtrlRight}, {"Home", kbHome},    {"End", kbEnd},
        {"PgUp", kbPgUp},    {"PgDn", kbPgDn},    {"Top", kbCtrlPgUp}, {"Bottom", kbCtrlPgDn},
        {"BS", kbBack},      {"Del", kbDel},      {"Enter", kbEnter},  {"Ins", kbIns},
        {"Undo", kbAltBack},
    };
    if (key.size() == 1) {
        screen.TypeText(key);
        return;
    }
    std::string name = key.substr(1, key.size() - 2);
    uint8_t modifiers = 0;
    if (name.starts_with("S-")) {
        modifiers = kbShiftMod;
        name = name.substr(2);
    }
    if (name == "CY") {
        screen.Press(CtrlKeyFor('Y'));
    } else {
        // Stops at an unknown name before keys.at would throw. It returns from this helper only,
        // so the test goes on.
        ASSERT_TRUE(keys.contains(name)) << key;
        screen.Press(keys.at(name), modifiers);
    }
}

// The shared table of key sequences, as key events to an editor three rows high.
TEST_F(EditorTest, KeySequencesGiveTextAndCursor) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        MemoryScreen screen(80, 25);
        Program program(screen);
        // Five rows less the two of the frame leave three for text. A page is then two lines, the
        // step the model's own test passes to Move for the same cases.
        EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 5), "");
        ASSERT_NE(window, nullptr);
        size_t cursor = 0;
        size_t anchor = 0;
        const std::string text = Unmarked(c.before, cursor, anchor);
        SetMarkedText(*window->Editor(), text, cursor, anchor);
        // The keys are only queued here; they take effect in program.Run(), so the model is read
        // after it.
        for (const std::string& key : KeyTokens(c.keys)) {
            PressCaseKey(screen, key);
        }
        program.Run();
        const EditModel& model = window->Editor()->Model();
        EXPECT_EQ(Marked(model.Text(), model.Cursor(), model.Anchor()), c.after);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST_F(EditorTest, DrawsTextSelectionTabsAndControlBytes) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    // The NUL is added as a char because a string built from a literal would end at it.
    const std::string text = std::string("a\tb\r\nx\x1A") + '\0' + "y\r\nsel";
    // The cursor is at the end and the anchor three bytes before it, so just "sel" is selected.
    SetMarkedText(*window->Editor(), text, text.size(), text.size() - 3);
    const Point o = window->Editor()->MakeGlobal(Point{0, 0});
    screen.Check([&] {
        // The tab fills up to column 8: "a", seven blanks, "b", and three blanks behind the end of
        // the line.
        EXPECT_EQ(screen.RowText(o.y).substr(size_t(o.x), 12), "a       b   ");
        // Control bytes take one cell each and are drawn as the character with their own code;
        // even NUL does not end the line.
        EXPECT_EQ(screen.CellAt(o.x + 1, o.y + 1).ch, 0x1A);
        EXPECT_EQ(screen.CellAt(o.x + 2, o.y + 1).ch, 0x00);
        const uint8_t normal = screen.CellAt(o.x, o.y).attr;
        const uint8_t selected = screen.CellAt(o.x, o.y + 2).attr;
        EXPECT_NE(normal, selected);
        // The first cell behind the selected text is back to the normal colour, so the highlight
        // does not run on to the edge.
        EXPECT_EQ(screen.CellAt(o.x + 3, o.y + 2).attr, normal);
        EXPECT_EQ(screen.RowText(o.y + 2).substr(size_t(o.x), 3), "sel");
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(EditorTest, ScrollsToFollowTheCursorAndTheBarsFollow) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    std::string text;
    for (int i = 1; i <= 100; ++i) {
        text += "line " + std::to_string(i) + "\r\n";
    }
    text += std::string(100, 'w');
    SetMarkedText(*window->Editor(), text, 0, 0);
    Editor* editor = window->Editor();
    const Point o = editor->MakeGlobal(Point{0, 0});
    screen.Press(kbCtrlPgDn).Check([&] {
        EXPECT_EQ(editor->Delta().y, 101 - 6);
        EXPECT_EQ(editor->Delta().x, 100 - 38 + 1);
        EXPECT_EQ(screen.RowText(o.y + 5).substr(size_t(o.x), 5), "wwwww");
    });
    screen.Press(kbCtrlPgUp).Press(kbPgDn).Check([&] {
        EXPECT_EQ(editor->Delta().y, 5);
        EXPECT_EQ(editor->Model().CursorLine(), 5u);
        EXPECT_EQ(screen.RowText(o.y).substr(size_t(o.x), 6), "line 6");
    });
    // One wheel step scrolls three lines, from 5 to 8.
    screen.Wheel(o.x + 10, o.y + 2, mwDown).Check([&] { EXPECT_EQ(editor->Delta().y, 8); });
    // The vertical bar's down arrow at the window's right edge, just above the bottom frame.
    const Point corner = window->MakeGlobal(Point{39, 6});
    screen.Click(corner.x, corner.y).Check([&] {
        EXPECT_EQ(editor->Delta().y, 9);
        EXPECT_EQ(editor->Model().CursorLine(), 5u);
        EXPECT_EQ(screen.RowText(o.y).substr(size_t(o.x), 7), "line 10");
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(EditorTest, MouseSetsCursorSelectsByDragAndWordsByDoublePress) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    SetMarkedText(*window->Editor(), "first line\r\nsecond word here", 0, 0);
    const EditModel& model = window->Editor()->Model();
    const Point o = window->Editor()->MakeGlobal(Point{0, 0});
    screen.Click(o.x + 3, o.y).Check([&] { EXPECT_EQ(model.Cursor(), 3u); });
    // The second line starts at offset 12, after ten letters and the CRLF, so a drag to its column
    // 3 ends the selection at 12 + 3 = 15.
    screen.MouseDown(o.x + 1, o.y).MouseMove(o.x + 3, o.y + 1).MouseUp(o.x + 3, o.y + 1).Check([&] {
        EXPECT_EQ(model.SelStart(), 1u);
        EXPECT_EQ(model.SelEnd(), 15u);
    });
    screen.DoubleClick(o.x + 9, o.y + 1).Check([&] { EXPECT_EQ(model.SelectedText(), "word"); });
    // The event is built by hand to carry the shift modifier. The lambda is called on the spot, so
    // Post gets the finished event, not a function to run later.
    screen.Post([&] {
        Event shiftClick;
        shiftClick.what = evMouseDown;
        shiftClick.mouse.where = Point{o.x + 1, o.y};
        shiftClick.mouse.buttons = mbLeftButton;
        shiftClick.mouse.modifiers = kbShiftMod;
        return shiftClick;
    }());
    screen.MouseUp(o.x + 1, o.y).Check([&] {
        // The shift click keeps the anchor at the start of "word", offset 19, and moves the other
        // end to 1. The word itself therefore drops out of the selection.
        EXPECT_EQ(model.SelectedText(), "irst line\r\nsecond ");
    });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// Cut in one editor and paste in another through the application's clipboard editor, whose
// line ends and those of the target follow their own texts.
TEST_F(EditorTest, ClipboardCarriesTextBetweenTwoEditors) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* clipWindow = OpenWindow(program, Rect(0, 0, 40, 8), "");
    clipWindow->Hide();
    Editor::SetClipboard(clipWindow->Editor());
    EditWindow* first = OpenWindow(program, Rect(0, 0, 40, 8), "");
    EditWindow* second = OpenWindow(program, Rect(40, 0, 80, 8), "");
    SetMarkedText(*first->Editor(), "one two\r\nthree", 4, 4);
    SetMarkedText(*second->Editor(), "x\ny", 1, 1);
    const EditModel& clip = clipWindow->Editor()->Model();
    // The selection starts at offset 4, before "two". Ctrl-Right goes across the line end to
    // "three" at 9, and three more steps reach 12, so the cut takes "two\r\nthr" and leaves "one
    // ee". The second text uses LF, so the CRLF in the clipboard becomes LF when pasted there.
    screen.Check([&] { first->Select(); })
        .Press(kbCtrlRight, kbShiftMod)
        .Press(kbRight, kbShiftMod)
        .Press(kbRight, kbShiftMod)
        .Press(kbRight, kbShiftMod)
        .Press(kbShiftDel)
        .Check([&] {
            EXPECT_EQ(first->Editor()->Model().Text(), "one ee");
            EXPECT_EQ(clip.SelectedText(), "two\r\nthr");
            second->Select();
        })
        .Press(kbShiftIns)
        .Check([&] { EXPECT_EQ(second->Editor()->Model().Text(), "xtwo\nthr\ny"); })
        .Press(kbLeft, kbShiftMod)
        .Press(kbCtrlIns)
        .Check([&] {
            // The copy replaces the earlier cut as a whole and leaves the new text selected, ready
            // for the next paste. The clipboard editor keeps no undo for this.
            EXPECT_EQ(clip.SelectedText(), "r");
            EXPECT_EQ(clip.Text(), "r");
            EXPECT_FALSE(clip.CanUndo());
        })
        .Press(kbCtrlDel)
        .Check([&] { EXPECT_EQ(second->Editor()->Model().Text(), "xtwo\nth\ny"); })
        .Press(kbAltBack)
        .Check([&] { EXPECT_EQ(second->Editor()->Model().Text(), "xtwo\nthr\ny"); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

TEST_F(EditorTest, TerminalPasteIsInsertedAsTypedWithoutIndent) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    // The text has no line end yet, so both the lone CR and the CRLF of the paste become CRLF. The
    // line after "  a" starts with "b" at once: the two leading spaces are not repeated, and the
    // blank before "c" is the paste's own.
    SetMarkedText(*window->Editor(), "  ", 2, 2);
    screen.Paste("a\rb\r\n c");
    program.Run();
    EXPECT_EQ(window->Editor()->Model().Text(), "  a\r\nb\r\n c");
    EXPECT_EQ(screen.Verdict(), "");
}

// The edit commands are enabled only while an editor is in the active window, cut, copy and
// clear only with a selection, paste only when the clipboard holds one, undo after a change.
TEST_F(EditorTest, EditCommandsFollowTheActiveEditor) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    // The order here gives the digits in the expected strings: the first five stand for cut, copy,
    // paste, undo and clear, the last five for save, save as and the searches.
    const uint16_t all[] = {cmCut,  cmCopy,   cmPaste, cmUndo,    cmClear,
                            cmSave, cmSaveAs, cmFind,  cmReplace, cmSearchAgain};
    auto enabled = [&] {
        std::string on;
        for (uint16_t command : all) {
            on += View::CommandEnabled(command) ? '1' : '0';
        }
        return on;
    };
    EditWindow* clipWindow = OpenWindow(program, Rect(0, 0, 40, 8), "");
    clipWindow->Hide();
    Editor::SetClipboard(clipWindow->Editor());
    EXPECT_EQ(enabled(), "0000000000");
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    // An empty text allows only the last five. Typing adds undo, selecting adds cut, copy and
    // clear, and the copy adds paste, because the clipboard then has a selection. Hiding the
    // window turns all ten off.
    screen.Check([&] { EXPECT_EQ(enabled(), "0000011111"); })
        .TypeText("ab")
        .Check([&] { EXPECT_EQ(enabled(), "0001011111"); })
        .Press(kbLeft, kbShiftMod)
        .Check([&] { EXPECT_EQ(enabled(), "1101111111"); })
        .Press(kbCtrlIns)
        .Check([&] { EXPECT_EQ(enabled(), "1111111111"); })
        .Check([&] { window->Hide(); })
        .Check([&] { EXPECT_EQ(enabled(), "0000000000"); });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

// A window inserted hidden, as the application's clipboard is, is no active window: the edit
// commands stay off until an editor window is selected, and go off again once none is.
TEST_F(EditorTest, AWindowInsertedHiddenLeavesTheEditCommandsOff) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    auto hidden = std::make_unique<EditWindow>(Rect(0, 0, 40, 8), "", wnNoNumber);
    // Hidden before it is inserted, unlike the clipboard windows of the tests above, so it must
    // not become active even for a moment.
    hidden->Hide();
    auto* clipWindow = static_cast<EditWindow*>(program.InsertWindow(std::move(hidden)));
    ASSERT_NE(clipWindow, nullptr);
    Editor::SetClipboard(clipWindow->Editor());
    EXPECT_FALSE(clipWindow->GetState(sfActive));
    EXPECT_FALSE(View::CommandEnabled(cmSave));
    EXPECT_FALSE(View::CommandEnabled(cmFind));
    EditWindow* window = OpenWindow(program, Rect(0, 0, 40, 8), "");
    // The commands are first seen on with the second window, so that finding them off after its
    // removal means something.
    screen.Check([&] { EXPECT_TRUE(View::CommandEnabled(cmFind)); })
        .Check([&] { program.GetDesktop()->Delete(window); })
        .Check([&] {
            EXPECT_FALSE(View::CommandEnabled(cmSave));
            EXPECT_FALSE(View::CommandEnabled(cmFind));
        });
    program.Run();
    EXPECT_EQ(screen.Verdict(), "");
}

}  // namespace
}  // namespace tui
