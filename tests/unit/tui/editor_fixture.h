// A program on a memory screen with edit windows, and a stand-in for the editor dialogs that
// records what the editors asked and answers from a list.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/editor_dialogs.h"
#include "tui/file_editor.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {

struct AskedDialog {
    EditorDialog dialog;
    std::string fileName;
    std::string reason;
};

// Records every editor dialog; answers with the queued commands (cmCancel once they run out).
// fill, when set, may change the data first (the name typed into "Save file as", say).
class DialogStandIn {
public:
    DialogStandIn() {
        SetEditorDialog([this](EditorDialog dialog, EditorDialogData& data) {
            asked.push_back({dialog, data.fileName, data.reason});
            if (fill) {
                fill(dialog, data);
            }
            if (answers.empty()) {
                return uint16_t(cmCancel);
            }
            const uint16_t answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    ~DialogStandIn() { SetEditorDialog({}); }

    std::vector<EditorDialog> Kinds() const {
        std::vector<EditorDialog> kinds;
        for (const AskedDialog& a : asked) {
            kinds.push_back(a.dialog);
        }
        return kinds;
    }

    std::vector<AskedDialog> asked;
    std::deque<uint16_t> answers;
    std::function<void(EditorDialog, EditorDialogData&)> fill;
};

// The framework's shared editor state is reset around every test.
inline void ResetEditorState() {
    Editor::SetClipboard(nullptr);
    Editor::LastSearch() = EditorSearch{};
    SetEditorDialog({});
}

// Opens an edit window through validated insertion; null when it was refused.
inline EditWindow* OpenWindow(Program& program, const Rect& bounds, const std::string& name) {
    return program.InsertWindow(std::make_unique<EditWindow>(bounds, name));
}

inline void SetMarkedText(Editor& editor, const std::string& text, size_t cursor, size_t anchor) {
    editor.Model().SetText(std::string(text));
    editor.Model().Select(anchor, cursor);
    editor.ModelChanged();
}

}  // namespace tui
