// The editor's clipboard, undo and search commands.
#include "tui/editor.h"
#include "tui/editor_dialogs.h"

namespace tui {

namespace {

// The editor that serves as clipboard for the whole program. Its content is whatever is selected
// in it: copy puts text there and leaves it selected, and paste reads that selection.
ViewRef<Editor> clipboard;

}  // namespace

Editor* Editor::Clipboard() {
    return clipboard.Get();
}

void Editor::SetClipboard(Editor* editor) {
    clipboard = ViewRef<Editor>(editor);
    if (editor != nullptr) {
        editor->Model().SetUndoEnabled(false);
    }
}

EditorSearch& Editor::LastSearch() {
    static EditorSearch search;
    return search;
}

void Editor::ClipCopy() {
    Editor* target = Clipboard();
    // The clipboard editor cannot copy onto itself, and without a selection the clipboard keeps
    // what it had.
    if (target == nullptr || target == this || !model_.HasSelection()) {
        return;
    }
    // The new text must end up selected, because ClipPaste takes an empty selection as an empty
    // clipboard. The model is changed from outside its editor, so ModelChanged has to follow.
    target->Model().ReplaceAndSelect(model_.SelectedText());
    target->ModelChanged();
}

void Editor::ClipCut() {
    // ClipCopy returns silently when it cannot copy, so its conditions are checked here first;
    // otherwise the deletion below would lose text that was never stored.
    if (Clipboard() == nullptr || IsClipboard() || !model_.HasSelection()) {
        return;
    }
    ClipCopy();
    model_.DeleteSelection();
}

void Editor::ClipPaste() {
    const Editor* source = Clipboard();
    if (source == nullptr || source == this || !source->Model().HasSelection()) {
        return;
    }
    model_.InsertText(source->Model().SelectedText());
}

void Editor::Undo() {
    model_.Undo();
}

void Editor::Clear() {
    model_.DeleteSelection();
}

void Editor::Find() {
    EditorSearch& last = LastSearch();
    EditorDialogData data;
    data.find = last.find;
    // The Find dialog has boxes for these two bits alone. Options 0x001D from an earlier replace
    // are shown as 0x0001.
    data.options = uint16_t(last.options & (efCaseSensitive | efWholeWordsOnly));
    if (RunEditorDialog(EditorDialog::Find, data) == cmCancel) {
        return;
    }
    last.find = data.find;
    // With efDoReplace gone, this search and a later SearchAgain find without replacing, even if
    // the previous search was a replace.
    last.options = uint16_t(data.options & (efCaseSensitive | efWholeWordsOnly));
    DoSearchReplace();
}

void Editor::Replace() {
    EditorSearch& last = LastSearch();
    EditorDialogData data;
    data.find = last.find;
    data.replace = last.replace;
    data.options = uint16_t(last.options & ~efDoReplace);
    if (RunEditorDialog(EditorDialog::Replace, data) == cmCancel) {
        return;
    }
    last.find = data.find;
    last.replace = data.replace;
    // efDoReplace has no check box, so it is set here whatever the dialog returns. It stays in the
    // shared search, which makes SearchAgain repeat the replace too.
    last.options = uint16_t((data.options & ~efDoReplace) | efDoReplace);
    DoSearchReplace();
}

void Editor::SearchAgain() {
    DoSearchReplace();
}

namespace {

SearchOptions OptionsOf(const EditorSearch& search) {
    return SearchOptions{(search.options & efCaseSensitive) != 0,
                         (search.options & efWholeWordsOnly) != 0};
}

}  // namespace

bool Editor::SearchNext(const EditorSearch& search, SearchRound& round) {
    const SearchOptions options = OptionsOf(search);
    // Going on from the cursor moves past the previous match, whose end is where the cursor
    // stands. The second search, from 0, happens once per round.
    size_t at = model_.Find(search.find, options, model_.Cursor());
    if (at == GapBuffer::npos && !round.wrapped) {
        round.wrapped = true;
        at = model_.Find(search.find, options, 0);
    }
    // After wrapping, a match at or behind the start belongs to the part already searched: with
    // start 50, a match at 60 ends the round and one at 45 is taken. So a single occurrence just
    // before the cursor is found again.
    if (at == GapBuffer::npos || (round.wrapped && at >= round.start)) {
        return false;
    }
    model_.Select(at, at + search.find.size());
    TrackCursor(true);
    return true;
}

// Finds the next occurrence, going on from the start of the text at its end; with a replace,
// replaces it (after asking, with the prompt option), and with replace all goes once round the
// text or until Cancel; without the prompt, replace all is one pass over the whole text. Not
// finding anything at all is reported; the end of a replace-all that replaced something is not.
void Editor::DoSearchReplace() {
    // A copy, so that the loop keeps its texts and options even if the shared search changes while
    // a prompt is open.
    const EditorSearch search = LastSearch();
    const bool replace = (search.options & efDoReplace) != 0;
    const bool all = replace && (search.options & efReplaceAll) != 0;
    if (all && (search.options & efPromptOnReplace) == 0) {
        if (model_.ReplaceAll(search.find, search.replace, OptionsOf(search)) == 0) {
            EditorDialogData data;
            RunEditorDialog(EditorDialog::SearchFailed, data);
        }
        TrackCursor(true);
        AfterChange();
        return;
    }
    SearchRound round{model_.Cursor(), false};
    bool foundAny = false;
    uint16_t answer = cmCancel;
    do {
        if (!SearchNext(search, round)) {
            // An occurrence answered with No also counts as found, so a replace-all that changed
            // nothing still ends without the message.
            if (!foundAny || !all) {
                EditorDialogData data;
                RunEditorDialog(EditorDialog::SearchFailed, data);
            }
            break;
        }
        foundAny = true;
        answer = cmCancel;
        if (replace) {
            // Without the prompt option the answer is taken to be Yes.
            answer = cmYes;
            if ((search.options & efPromptOnReplace) != 0) {
                AfterChange();
                EditorDialogData data;
                // The cursor is at the end of the match, so the rectangle reaches back by the
                // length of the search text. With cursor column 15, delta_.x 5 and a text of 3
                // characters, it covers view columns 7 to 9.
                const Point where = MakeGlobal(
                    Point{model_.CursorColumn() - delta_.x, int(model_.CursorLine()) - delta_.y});
                data.found = Rect(where.x - int(search.find.size()), where.y, where.x, where.y + 1);
                answer = RunEditorDialog(EditorDialog::ReplacePrompt, data);
            }
            if (answer == cmYes) {
                model_.ReplaceSelection(search.replace);
                // A replacement before the starting point moves it.
                if (round.wrapped) {
                    // Keeps the limit at the same place in the text: with start 100, replacing 5
                    // characters by 8 gives 103. Before wrapping, replacements lie at or behind
                    // the start and do not move it.
                    round.start = round.start + search.replace.size() - search.find.size();
                }
            }
        }
    } while (answer != cmCancel && all);
    AfterChange();
}

}  // namespace tui
