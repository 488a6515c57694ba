// What an editor asks the user and tells them: the standard editor dialogs (its messages, the
// save question, the save-as file dialog, Find, Replace and the replace prompt), behind one
// function that a program or a test may replace.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tui/geometry.h"

namespace tui {

class Dialog;

enum class EditorDialog {
    OutOfMemory,    // "Not enough memory for this operation."
    ReadError,      // "Error reading file %s."
    WriteError,     // "Error writing file %s."
    CreateError,    // "Error creating file %s."
    SaveModified,   // "%s has been modified. Save?" (Yes, No, Cancel)
    SaveUntitled,   // "Save untitled file?" (Yes, No, Cancel)
    SaveAs,         // the file dialog "Save file as"
    OverwriteFile,  // "%s already exists. Overwrite?" (Yes, No)
    Find,           // the dialog "Find"
    Replace,        // the dialog "Replace"
    SearchFailed,   // "Search string not found."
    ReplacePrompt,  // "Replace this occurrence?" (Yes, No, Cancel)
};

struct EditorDialogData {
    // The file named by the messages and the save question; SaveAs puts the chosen name here.
    std::string fileName;
    // WriteError and CreateError: why, with the system's reason, added to the message.
    std::string reason;
    // Find and Replace: the texts and the options (efCaseSensitive ...), shown and given back.
    std::string find;
    std::string replace;
    uint16_t options = 0;
    // ReplacePrompt: where the found text is on the screen, which the prompt must not cover.
    Rect found;
};

// Shows the dialog and gives the command it ended with (cmYes, cmNo, cmOK, cmCancel).
using EditorDialogFunction = std::function<uint16_t(EditorDialog, EditorDialogData&)>;

// Replaces the dialogs every editor uses; an empty function brings the standard ones back.
void SetEditorDialog(EditorDialogFunction function);
// Shows a dialog through the function in use.
uint16_t RunEditorDialog(EditorDialog dialog, EditorDialogData& data);
// The standard dialogs, run on the program's desktop.
uint16_t StandardEditorDialog(EditorDialog dialog, EditorDialogData& data);

// The dialogs "Find" and "Replace", with their controls bound to the data's fields (which
// must outlive the dialog); the caller loads and stores the bindings around the run.
std::unique_ptr<Dialog> MakeFindDialog(EditorDialogData& data);
std::unique_ptr<Dialog> MakeReplaceDialog(EditorDialogData& data);
// Where the replace prompt goes on a desktop of the given size: centred, 40 by 7, at the top
// unless the found text (desktop coordinates) is that high up; then at the bottom.
Rect ReplacePromptBounds(Point desktopSize, const Rect& found);

}  // namespace tui
