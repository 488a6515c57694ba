/*
 * Drives the edit model directly, without a view or a screen. Most texts are written with marks,
 * "|" for the cursor and "^" for the other end of a selection, which are turned into a model state
 * before the edits and back into a marked string for comparison. The shared key cases are split
 * into tokens, and each token becomes one call on the model. Other tests call the model themselves
 * to check line bookkeeping, line-end style, pasting, undo, line width and searching.
 */
#include "tui/edit_model.h"

#include <gtest/gtest.h>

#include <map>

#include "edit_cases.h"
#include "tui/text_lines.h"

namespace {

using tui::EditModel;
using tui::Motion;

// Loads a marked text into a model.
void Load(EditModel& model, std::string_view marked) {
    // Both offsets are filled in by Unmarked, which returns the text without its marks. SetText
    // has to come before Select, since the offsets refer to the new text.
    size_t cursor = 0;
    size_t anchor = 0;
    model.SetText(Unmarked(marked, cursor, anchor));
    model.Select(anchor, cursor);
}

// The reverse of Load, so one string comparison covers text, cursor and anchor together.
std::string MarkedText(const EditModel& model) {
    return Marked(model.Text(), model.Cursor(), model.Anchor());
}

// Carries out one key of the cases on the model, as the editor view does.
void Press(EditModel& model, const std::string& key) {
    static const std::map<std::string, Motion> motions = {
        {"L", Motion::CharLeft},     {"R", Motion::CharRight},   {"U", Motion::LineUp},
        {"D", Motion::LineDown},     {"WL", Motion::WordLeft},   {"WR", Motion::WordRight},
        {"Home", Motion::LineStart}, {"End", Motion::LineEnd},   {"PgUp", Motion::PageUp},
        {"PgDn", Motion::PageDown},  {"Top", Motion::TextStart}, {"Bottom", Motion::TextEnd},
    };
    // A one-character token is typed as it stands; longer tokens have the form <Name>.
    if (key.size() == 1) {
        model.Type(uint8_t(key[0]));
        return;
    }
    // Drops the angle brackets, then the shift prefix: "<S-D>" becomes "S-D", then "D" with shift
    // set.
    std::string name = key.substr(1, key.size() - 2);
    const bool shift = name.starts_with("S-");
    if (shift) {
        name = name.substr(2);
    }
    if (auto motion = motions.find(name); motion != motions.end()) {
        // The 2 is the page step. It matches an editor three rows high, which pages by its height
        // less one, so the same cases hold for the view's test.
        model.Move(motion->second, shift, 2);
    } else if (name == "BS") {
        model.Backspace();
    } else if (name == "Del") {
        model.DeleteChar();
    } else if (name == "Enter") {
        model.NewLine();
    } else if (name == "CY") {
        model.DeleteLine();
    } else if (name == "Ins") {
        model.SetOverwrite(!model.Overwrite());
    } else if (name == "Undo") {
        model.Undo();
    } else {
        // FAIL returns from this helper only; the calling test goes on with its next key.
        FAIL() << "unknown key " << key;
    }
}

TEST(EditModel, KeySequencesGiveTextAndCursor) {
    for (const EditCase& c : EditCases()) {
        SCOPED_TRACE(c.name);
        EditModel model;
        Load(model, c.before);
        for (const std::string& key : KeyTokens(c.keys)) {
            Press(model, key);
        }
        EXPECT_EQ(MarkedText(model), c.after);
    }
}

// The line count, the cursor's line and the line look-up agree with a count of the bytes
// after every step of a mixed run of edits.
TEST(EditModel, LinesStayInStepWithTheText) {
    EditModel model;
    model.SetText("one\r\ntwo\r\nthree\r\n");
    // Each step works on the text left by the one before, so their order matters. Steps with
    // several keys are checked once, after the last key.
    const char* steps[] = {"<Bottom>", "x<Enter>y",      "<Top><CY>", "<D><End><Del>",
                           "<Undo>",   "<S-Bottom><BS>", "<Undo>",    "<Top><S-D><S-D>z"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        for (const std::string& key : KeyTokens(step)) {
            Press(model, key);
        }
        const std::string text = model.Text();
        // Text after the last line end counts as a line even when empty: the starting text has
        // three LFs and so four lines.
        EXPECT_EQ(model.LineCount(), size_t(std::count(text.begin(), text.end(), '\n')) + 1);
        EXPECT_EQ(model.CursorLine(),
                  size_t(std::count(text.begin(), text.begin() + long(model.Cursor()), '\n')));
        size_t start = 0;
        for (size_t line = 0; line < model.LineCount(); ++line) {
            EXPECT_EQ(model.LineStartOf(line), start) << "line " << line;
            // On the last line find returns npos, and adding 1 wraps start to 0. The loop ends
            // there, so that value is never compared.
            start = text.find('\n', start) + 1;
        }
    }
}

TEST(EditModel, LineEndStyleComesFromTheFirstLineEnd) {
    // Only the first LF decides, by whether a CR stands before it. Later line ends do not change
    // the style, a lone CR does not count as a line end, and a text without any gets CRLF.
    struct Case {
        std::string text;
        tui::LineEndStyle style;
    } cases[] = {
        {"", tui::LineEndStyle::CrLf},          {"no line end", tui::LineEndStyle::CrLf},
        {"a\r\nb\nc", tui::LineEndStyle::CrLf}, {"a\nb\r\nc", tui::LineEndStyle::Lf},
        {"\n", tui::LineEndStyle::Lf},          {"a\rb", tui::LineEndStyle::CrLf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EditModel model;
        model.SetText(std::string(c.text));
        EXPECT_EQ(model.LineEnds(), c.style);
    }
}

// A paste takes the text's own line ends whatever the pasted text had; a terminal's paste may
// end lines with a lone CR.
TEST(EditModel, PastedLineEndsFollowTheText) {
    // The third and fourth cases differ in the flag: without it a lone CR stays in the text as a
    // byte, with it the CR becomes the text's own line end. The fifth shows that the pasted spaces
    // are kept and no indent is added to them.
    struct Case {
        const char* before;
        const char* pasted;
        bool fromTerminal;
        const char* after;
    } cases[] = {
        {"x\r\n|", "a\nb\r\nc", false, "x\r\na\r\nb\r\nc|"},
        {"x\n|", "a\nb\r\nc", false, "x\na\nb\nc|"},
        {"x\n|", "a\rb", false, "x\na\rb|"},
        {"x\n|", "a\rb\r", true, "x\na\nb\n|"},
        {"|", "  a\r  b", true, "  a\r\n  b|"},
        {"a^bc|d", "XY", false, "aXY|d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        EditModel model;
        Load(model, c.before);
        model.InsertText(c.pasted, c.fromTerminal);
        EXPECT_EQ(MarkedText(model), c.after);
        // One undo takes back the whole paste, however many lines it had, and restores a replaced
        // selection with its cursor and anchor.
        model.Undo();
        EXPECT_EQ(MarkedText(model), c.before);
    }
}

TEST(EditModel, ClipboardTakesACutAsItsSelection) {
    EditModel clipboard;
    clipboard.SetUndoEnabled(false);
    clipboard.ReplaceAndSelect("first");
    EXPECT_EQ(MarkedText(clipboard), "^first|");
    // The second call replaces "first" instead of adding to it. The LF becomes CRLF because the
    // text had no line end to follow.
    clipboard.ReplaceAndSelect("a\nb");
    EXPECT_EQ(MarkedText(clipboard), "^a\r\nb|");
    EXPECT_FALSE(clipboard.CanUndo());
}

TEST(EditModel, ModifiedAndVersionFollowChanges) {
    EditModel model;
    model.SetText("abc");
    EXPECT_FALSE(model.Modified());
    const uint64_t version = model.Version();
    // Moving the cursor is not a change, so neither the flag nor the version may react to it.
    model.Move(Motion::TextEnd, false);
    EXPECT_FALSE(model.Modified());
    EXPECT_EQ(model.Version(), version);
    model.Type('d');
    EXPECT_TRUE(model.Modified());
    EXPECT_GT(model.Version(), version);
}

TEST(EditModel, LongestLineGrowsWithEdits) {
    EditModel model;
    model.SetText("ab\r\n\tx\r\nabcdefghijk");
    // Widths are in columns, not bytes: the tab runs to column 8, so "\tx" is 9 wide, between 2
    // for "ab" and 11 for the last line.
    EXPECT_EQ(model.LongestLine(), 11);
    model.Move(Motion::TextStart, false);
    model.InsertText("0123456789\n0123456789012345");
    // The second inserted line is 16 wide and joins the old "ab" behind it, which gives 18.
    EXPECT_EQ(model.LongestLine(), 18);
}

TEST(EditModel, FindsFromAPosition) {
    EditModel model;
    model.SetText("Foo foo\r\nfoo");
    model.Move(Motion::TextEnd, false);
    model.Type('!');
    // Offsets count both bytes of the CRLF: "foo" stands at 4 and 9, "Foo" at 0. The first option
    // is case sensitivity. A search from 5 passes over the match at 4, and from 10 only part of
    // the last word is left.
    EXPECT_EQ(model.Find("foo", {true, false}, 0), 4u);
    EXPECT_EQ(model.Find("foo", {false, false}, 0), 0u);
    EXPECT_EQ(model.Find("foo", {true, false}, 5), 9u);
    EXPECT_EQ(model.Find("foo", {true, false}, 10), tui::GapBuffer::npos);
    // The second character lands right behind the first, which shows that the searches did not
    // move the cursor.
    model.Type('?');
    EXPECT_EQ(model.Text(), "Foo foo\r\nfoo!?");
}

}  // namespace
