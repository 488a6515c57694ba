// Find, replace and search again in the editor: each option, the prompt's answers, the
// remembered last search, and the standard dialogs and prompt on the screen.
#include <gtest/gtest.h>

#include "editor_fixture.h"

namespace tui {
namespace {

// The clipboard, the last search and the dialog hook are shared by all editors and outlive a
// test's Program. They are reset beforehand to start from a known state, and afterwards so that
// nothing is handed on to other tests.
class EditorSearchTest : public ::testing::Test {
protected:
    void SetUp() override { ResetEditorState(); }
    void TearDown() override { ResetEditorState(); }
};

// Fills the Find or Replace dialog's fields as a user would.
void Answer(DialogStandIn& dialogs, std::string find, std::string replace, uint16_t options) {
    // The values are captured by copy, because the hook runs later, when a dialog opens during
    // Run, and the parameters of this function are gone by then.
    dialogs.fill = [=](EditorDialog dialog, EditorDialogData& data) {
        // The replace prompt and the failure message pass through the same hook. They must keep
        // the data the editor gave them.
        if (dialog == EditorDialog::Find || dialog == EditorDialog::Replace) {
            data.find = find;
            data.replace = replace;
            data.options = options;
        }
    };
}

struct FindCase {
    const char* name;
    const char* text;
    const char* find;
    uint16_t options;
    // Where each of Find, then search again twice, leaves the selection: its start, or -1
    // when the search failed. At the end of the text the search goes on from its start.
    int found[3];
};

// In "Fido fidonet FIDO" a search in any case selects 0, 5 and 13. Case sensitive, the one match
// is at 5, so each further search comes round to it again. Whole words skip "fidonet" and give 0,
// 13 and again 0. The accented case needs \x9A and \x81, the CP437 capital and small ü, to count
// as the same letter.
TEST_F(EditorSearchTest, FindAndSearchAgainWithEachOption) {
    const FindCase cases[] = {
        {"any case", "Fido fidonet FIDO", "fido", 0, {0, 5, 13}},
        {"case sensitive", "Fido fidonet FIDO", "fido", efCaseSensitive, {5, 5, 5}},
        {"whole words", "Fido fidonet FIDO", "fido", efWholeWordsOnly, {0, 13, 0}},
        {"both",
         "Fido fidonet FIDO fido",
         "fido",
         efCaseSensitive | efWholeWordsOnly,
         {18, 18, 18}},
        {"accented letters", "M\x9Aller m\x81ller", "m\x81ller", 0, {0, 7, 0}},
        {"nothing", "abc", "x", 0, {-1, -1, -1}},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole table, so each case has to clear the search its
        // predecessor left behind.
        ResetEditorState();
        MemoryScreen screen(80, 25);
        Program program(screen);
        DialogStandIn dialogs;
        dialogs.answers = {cmOK};
        Answer(dialogs, c.find, "", c.options);
        EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
        SetMarkedText(*window->Editor(), c.text, 0, 0);
        const EditModel& model = window->Editor()->Model();
        const uint16_t commands[] = {cmFind, cmSearchAgain, cmSearchAgain};
        for (int i = 0; i < 3; ++i) {
            // The index is copied because the check runs in Run, after the loop has ended. The
            // other names are captured by reference and stay alive until the case is finished.
            screen.Command(commands[i]).Check([&, i] {
                SCOPED_TRACE(i);
                if (c.found[i] < 0) {
                    // The latest dialog tells the outcome: a failed search adds a SearchFailed
                    // entry, while after a successful one the Find dialog is still the last that
                    // was asked.
                    EXPECT_EQ(dialogs.asked.back().dialog, EditorDialog::SearchFailed);
                } else {
                    EXPECT_EQ(model.SelStart(), size_t(c.found[i]));
                    EXPECT_EQ(model.SelEnd(), size_t(c.found[i]) + std::string(c.find).size());
                    EXPECT_NE(dialogs.asked.back().dialog, EditorDialog::SearchFailed);
                }
            });
        }
        program.Run();
        // This holds for the "nothing" case too: a search is remembered once its dialog is
        // accepted, whether or not it finds something.
        EXPECT_EQ(Editor::LastSearch().find, c.find);
        EXPECT_EQ(Editor::LastSearch().options, c.options);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

TEST_F(EditorSearchTest, CancelledFindChangesNothing) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    DialogStandIn dialogs;
    Editor::LastSearch().find = "before";
    Answer(dialogs, "after", "", 0);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
    SetMarkedText(*window->Editor(), "after", 0, 0);
    screen.Command(cmFind);
    program.Run();
    EXPECT_EQ(Editor::LastSearch().find, "before");
    EXPECT_FALSE(window->Editor()->Model().HasSelection());
}

struct ReplaceCase {
    const char* name;
    uint16_t options;
    std::vector<uint16_t> answers;  // after the dialog's OK: the prompt's answers
    const char* after;
    size_t prompts;
    bool notFoundReported;
};

// The search text is a capital "A" and the text has small ones, so every case also relies on the
// search ignoring case. Without Replace all, the work ends after one occurrence, even when the
// prompt is answered with No. With it, No skips one occurrence and goes on, while Cancel stops and
// keeps what was replaced before.
TEST_F(EditorSearchTest, ReplaceWithPromptAndReplaceAll) {
    const ReplaceCase cases[] = {
        {"one", 0, {}, "b x a x a", 0, false},
        {"all", efReplaceAll, {}, "b x b x b", 0, false},
        {"prompt yes", efPromptOnReplace, {cmYes}, "b x a x a", 1, false},
        {"prompt no", efPromptOnReplace, {cmNo}, "a x a x a", 1, false},
        {"all with prompt",
         efPromptOnReplace | efReplaceAll,
         {cmYes, cmNo, cmYes},
         "b x a x b",
         3,
         false},
        {"all with prompt cancelled",
         efPromptOnReplace | efReplaceAll,
         {cmYes, cmCancel},
         "b x a x a",
         2,
         false},
        {"whole words", efReplaceAll | efWholeWordsOnly, {}, "b x b x b", 0, false},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEditorState();
        MemoryScreen screen(80, 25);
        Program program(screen);
        DialogStandIn dialogs;
        dialogs.answers = {cmOK};
        dialogs.answers.insert(dialogs.answers.end(), c.answers.begin(), c.answers.end());
        Answer(dialogs, "A", "b", c.options);
        EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
        SetMarkedText(*window->Editor(), "a x a x a", 0, 0);
        screen.Command(cmReplace);
        program.Run();
        EXPECT_EQ(window->Editor()->Model().Text(), c.after);
        const auto kinds = dialogs.Kinds();
        EXPECT_EQ(size_t(std::count(kinds.begin(), kinds.end(), EditorDialog::ReplacePrompt)),
                  c.prompts);
        // Running out of occurrences after a replace-all is its normal end and must not be
        // reported as a failed search.
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EditorDialog::SearchFailed) != 0,
                  c.notFoundReported);
        // None of the cases sets efDoReplace, so the editor has to add it. That bit makes a later
        // "search again" replace and not merely find.
        EXPECT_EQ(Editor::LastSearch().options & efDoReplace, efDoReplace);
    }
}

TEST_F(EditorSearchTest, ReplaceAllFindingNothingSaysSo) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    DialogStandIn dialogs;
    dialogs.answers = {cmOK};
    Answer(dialogs, "zz", "b", efReplaceAll);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
    SetMarkedText(*window->Editor(), "a x a", 0, 0);
    screen.Command(cmReplace);
    program.Run();
    // The exact list proves that the failure is reported once, and that it is reported at all when
    // nothing was replaced.
    EXPECT_EQ(dialogs.Kinds(),
              (std::vector<EditorDialog>{EditorDialog::Replace, EditorDialog::SearchFailed}));
}

// A replacement that holds the text searched for is not searched again; Undo takes the whole
// replace-all back.
TEST_F(EditorSearchTest, ReplacementContainingTheSearchTextEnds) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    DialogStandIn dialogs;
    dialogs.answers = {cmOK};
    Answer(dialogs, "a", "aa", efReplaceAll);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
    SetMarkedText(*window->Editor(), "a-a", 0, 0);
    const EditModel& model = window->Editor()->Model();
    // The first "a" becomes "aa" and the search goes on behind it at offset 2, which leads to
    // "aa-aa"; searching the inserted text would find a new "a" each time. The result is checked
    // between the two commands, before a single Undo takes both replacements back.
    screen.Command(cmReplace).Check([&] { EXPECT_EQ(model.Text(), "aa-aa"); }).Command(cmUndo);
    program.Run();
    EXPECT_EQ(model.Text(), "a-a");
}

// From the end of USER.TXT, Find and Replace go on from the start of the text; Replace all
// replaces every occurrence once, with the prompt too, and stops where it began.
TEST_F(EditorSearchTest, SearchAndReplaceFromTheEndGoOnFromTheStart) {
    // Each line is 11 characters long with its CR LF, so "@box" stands at 1, 12 and 23. The cursor
    // at 14 is inside the second one, which is therefore reached last, after those at 23 and 1.
    // Each replacement makes the text one character longer, so one made before the starting point
    // also moves the place where the search has to stop.
    const std::string text = "a@box = A\r\nb@box = B\r\nc@box = C\r\n";
    struct Case {
        const char* name;
        uint16_t command;
        uint16_t options;
        std::deque<uint16_t> answers;  // the dialog, then the prompts
        size_t cursor;                 // where the search starts
        std::string expected;
    } cases[] = {
        {"find", cmFind, 0, {cmOK}, text.size(), text},
        {"replace one",
         cmReplace,
         0,
         {cmOK},
         text.size(),
         "a@gate = A\r\nb@box = B\r\nc@box = C\r\n"},
        {"replace all",
         cmReplace,
         efReplaceAll,
         {cmOK},
         text.size(),
         "a@gate = A\r\nb@gate = B\r\nc@gate = C\r\n"},
        {"replace all with the prompt, from the middle",
         cmReplace,
         efReplaceAll | efPromptOnReplace,
         {cmOK, cmYes, cmYes, cmYes},
         14,
         "a@gate = A\r\nb@gate = B\r\nc@gate = C\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEditorState();
        MemoryScreen screen(80, 25);
        Program program(screen);
        DialogStandIn dialogs;
        dialogs.answers = c.answers;
        Answer(dialogs, "@box", "@gate", c.options);
        EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
        SetMarkedText(*window->Editor(), text, c.cursor, c.cursor);
        screen.Command(c.command);
        program.Run();
        const EditModel& model = window->Editor()->Model();
        EXPECT_EQ(model.Text(), c.expected);
        const std::vector<EditorDialog> kinds = dialogs.Kinds();
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EditorDialog::SearchFailed), 0);
        if (c.command == cmFind) {
            // The search began at the end of the text, so a match at offset 1 can be reached only
            // by going on from the start.
            EXPECT_EQ(model.SelStart(), 1u);
        }
        if (c.options & efPromptOnReplace) {
            // Three prompts for three occurrences: none is left out and none is offered twice
            // after the search has gone round.
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), EditorDialog::ReplacePrompt), 3);
        }
    }
}

// The single queued answer serves the Replace dialog. The second command repeats the remembered
// replace on the next occurrence without asking, so two of the three letters change.
TEST_F(EditorSearchTest, SearchAgainRepeatsTheReplace) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    DialogStandIn dialogs;
    dialogs.answers = {cmOK};
    Answer(dialogs, "a", "b", 0);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 60, 10), "");
    SetMarkedText(*window->Editor(), "a a a", 0, 0);
    screen.Command(cmReplace).Command(cmSearchAgain);
    program.Run();
    EXPECT_EQ(window->Editor()->Model().Text(), "b b a");
}

// The standard dialogs through the keyboard: the texts of "Find" and its options.
TEST_F(EditorSearchTest, StandardFindDialog) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 80, 24), "");
    SetMarkedText(*window->Editor(), "fido Fido", 0, 0);
    screen.Command(cmFind)
        .Check([&] {
            EXPECT_TRUE(screen.Find("Find").has_value());
            EXPECT_TRUE(screen.Find("Text to find").has_value());
            EXPECT_TRUE(screen.Find("Case sensitive").has_value());
            EXPECT_TRUE(screen.Find("Whole words only").has_value());
        })
        .TypeText("Fido")
        .Press(kbTab)
        .TypeText(" ")
        .Press(kbEnter)
        .Check([&] { EXPECT_EQ(window->Editor()->Model().SelStart(), 5u); });
    program.Run();
    EXPECT_EQ(Editor::LastSearch().find, "Fido");
    EXPECT_EQ(Editor::LastSearch().options, efCaseSensitive);
    EXPECT_EQ(screen.Verdict(), "");
}

// Only the search text is filled in. The first Enter accepts the dialog and brings up the message,
// the second closes the message, and the text must come out unchanged.
TEST_F(EditorSearchTest, StandardReplaceDialogAndNotFoundMessage) {
    MemoryScreen screen(80, 25);
    Program program(screen);
    EditWindow* window = OpenWindow(program, Rect(0, 0, 80, 24), "");
    SetMarkedText(*window->Editor(), "abc", 0, 0);
    screen.Command(cmReplace)
        .Check([&] {
            EXPECT_TRUE(screen.Find("Replace").has_value());
            EXPECT_TRUE(screen.Find("New text").has_value());
            EXPECT_TRUE(screen.Find("Prompt on replace").has_value());
            EXPECT_TRUE(screen.Find("Replace all").has_value());
        })
        .TypeText("zz")
        .Press(kbEnter)
        .Check([&] { EXPECT_TRUE(screen.Find("Search string not found.").has_value()); })
        .Press(kbEnter)
        .Check([&] { EXPECT_FALSE(screen.Find("Search string not found.").has_value()); });
    program.Run();
    EXPECT_EQ(window->Editor()->Model().Text(), "abc");
    EXPECT_EQ(screen.Verdict(), "");
}

// The prompt stands where it leaves the found text visible, found high up or low down.
TEST_F(EditorSearchTest, ReplacePromptDoesNotCoverTheFoundText) {
    for (int line : {0, 5, 12, 21}) {
        SCOPED_TRACE(line);
        ResetEditorState();
        MemoryScreen screen(80, 25);
        Program program(screen);
        // Setting the remembered search directly lets cmSearchAgain go straight to the prompt,
        // with no Replace dialog in the script.
        Editor::LastSearch() = {"target", "x", efDoReplace | efPromptOnReplace};
        EditWindow* window = OpenWindow(program, Rect(0, 0, 80, 25), "");
        std::string text;
        for (int i = 0; i < 30; ++i) {
            text += i == line ? "  target\r\n" : "line\r\n";
        }
        SetMarkedText(*window->Editor(), text, 0, 0);
        screen.Command(cmSearchAgain).Check([&] {
            const auto prompt = screen.Find("Replace this occurrence?");
            const auto found = screen.Find("target");
            // Both results are dereferenced below, so the check has to stop here if one is
            // missing. An ASSERT leaves just this lambda; the script and the loop go on.
            ASSERT_TRUE(prompt.has_value());
            ASSERT_TRUE(found.has_value());
            // The box spans three rows above its text and three below.
            EXPECT_TRUE(found->y < prompt->y - 3 || found->y > prompt->y + 4)
                << "text row " << found->y << ", prompt row " << prompt->y;
        });
        // Esc dismisses the prompt without replacing, which is why the text must be the same
        // afterwards.
        screen.Press(kbEsc);
        program.Run();
        EXPECT_EQ(window->Editor()->Model().Text(), text);
        EXPECT_EQ(screen.Verdict(), "");
    }
}

// In an area of 80 by 23 the box is 40 wide and 7 high, centred, with one row left free above or
// below it. Text in row 15 leaves it at the top, in rows 1 to 7. Text in row 8, directly beneath
// that place, already sends it to the bottom, and from row 9 on the top is used again.
TEST(ReplacePromptBounds, TopUnlessTheTextIsThere) {
    EXPECT_EQ(ReplacePromptBounds({80, 23}, Rect(10, 15, 16, 16)), Rect(20, 1, 60, 8));
    EXPECT_EQ(ReplacePromptBounds({80, 23}, Rect(10, 8, 16, 9)), Rect(20, 15, 60, 22));
    EXPECT_EQ(ReplacePromptBounds({80, 23}, Rect(10, 9, 16, 10)), Rect(20, 1, 60, 8));
}

}  // namespace
}  // namespace tui
