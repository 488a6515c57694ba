// The editor view: an EditModel shown in a view, driven by the editing keys, the mouse, the
// scroll bars and the edit commands (cut, copy, paste, undo, clear, find, replace, search
// again), with the application's clipboard editor.
#pragma once

#include <cstdint>
#include <string>

#include "tui/edit_model.h"
#include "tui/view.h"

namespace tui {

class ScrollBar;
class Indicator;

// Search and replace options, as the Find and Replace dialogs' check boxes give them (bits 0
// to 3) plus the flag that the last search was a replace.
enum : uint16_t {
    efCaseSensitive = 0x0001,
    efWholeWordsOnly = 0x0002,
    efPromptOnReplace = 0x0004,
    efReplaceAll = 0x0008,
    efDoReplace = 0x0010,
};

// The last search of any editor, which search again repeats.
struct EditorSearch {
    std::string find;
    std::string replace;
    uint16_t options = 0;
};

class Editor : public View {
public:
    // The scroll bars and the indicator are the editor's siblings in its window (any may be
    // null); the editor keeps them up to date and follows the bars.
    Editor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar, Indicator* indicator);
    ~Editor() override;

    EditModel& Model() { return model_; }
    const EditModel& Model() const { return model_; }
    // Call after changing the model directly: the view, bars and indicator follow it.
    void ModelChanged();

    // The application's clipboard editor (null when there is none): cuts and copies replace its
    // selection, pastes insert its selection. Its undo is switched off.
    static Editor* Clipboard();
    static void SetClipboard(Editor* editor);
    bool IsClipboard() const { return Clipboard() == this; }
    static EditorSearch& LastSearch();

    // The first visible column and line.
    Point Delta() const { return delta_; }
    void ScrollTo(int column, int line);
    // Scrolls so that the cursor is visible; with center a cursor out of sight comes to the
    // middle row.
    void TrackCursor(bool center);
    // The text position shown at a point of the view (clamped to the text).
    size_t PositionAt(Point local) const;

    // The commands, as the Edit menu gives them.
    void ClipCut();
    void ClipCopy();
    void ClipPaste();
    void Undo();
    void Clear();
    void Find();
    void Replace();
    void SearchAgain();

    void Draw() override;
    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void ChangeBounds(const Rect& bounds) override;
    Palette GetPalette() const override;

protected:
    // Enables the commands that apply now (while the editor is in the active window).
    virtual void UpdateCommands();
    // Called when the editor becomes active (enable) or stops being so.
    virtual void SetCommandsActive(bool enable);

private:
    bool HandleKey(const KeyEvent& key);
    bool HandleMotionKey(const KeyEvent& key);
    bool HandleCommand(uint16_t command);
    void HandleMouse(Event& event);
    void HandleWheel(const Event& event);
    void Page(Motion motion, bool extend);
    void AfterChange();
    void UpdateBars();
    void UpdateIndicator();
    void UpdateCursor();
    int LimitX() const;
    int LimitY() const;
    // One pass of find or replace with the last search; see DoSearchReplace in editor_search.
    void DoSearchReplace();
    // One search goes once round the text: from where it started to the end, then from the
    // start up to there.
    struct SearchRound {
        size_t start = 0;
        bool wrapped = false;
    };
    bool SearchNext(const EditorSearch& search, SearchRound& round);

    EditModel model_;
    Point delta_;
    ViewRef<ScrollBar> hScrollBar_;
    ViewRef<ScrollBar> vScrollBar_;
    ViewRef<Indicator> indicator_;
    bool updatingBars_ = false;
};

// How many editors are in an active window; the edit commands stay disabled while none is.
int ActiveEditors();
// Disables every command an editor answers (20-24, 32, 33, 82-84).
void DisableEditorCommands();

}  // namespace tui
