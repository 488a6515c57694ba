// Loading and saving go through edit_file; what to tell the user goes through the editor
// dialogs.
#include "tui/file_editor.h"

#include <cerrno>

#include "platform/file.h"
#include "platform/path.h"
#include "tui/commands.h"
#include "tui/edit_file.h"
#include "tui/editor_dialogs.h"
#include "tui/group.h"

namespace tui {

namespace {

// A name as the file is found on disk, whatever letter case it was given in; a name that does
// not exist stays as it was given.
std::string NameOnDisk(std::string_view name) {
    // Returning early keeps the empty name, which stands for an untitled editor, away from path
    // resolution.
    return name.empty() ? std::string() : platform::resolvePath(name);
}

}  // namespace

FileEditor::FileEditor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
                       Indicator* indicator, std::string_view fileName)
    : Editor(bounds, hScrollBar, vScrollBar, indicator), fileName_(NameOnDisk(fileName)) {
    // An untitled editor keeps loaded_ at true, so it passes the cmValid check without reading a
    // file.
    if (fileName_.empty()) {
        return;
    }
    const LoadResult result = LoadEditFile(fileName_, Model());
    // Runs after a failed load too, before the error dialog opens. The failure is remembered in
    // loaded_, which Valid(cmValid) returns later.
    ModelChanged();
    if (result != LoadResult::Ok) {
        loaded_ = false;
        EditorDialogData data;
        data.fileName = fileName_;
        RunEditorDialog(
            result == LoadResult::TooLarge ? EditorDialog::OutOfMemory : EditorDialog::ReadError,
            data);
    }
}

bool FileEditor::Save() {
    return fileName_.empty() ? SaveAs() : SaveFile();
}

bool FileEditor::SaveAs() {
    EditorDialogData data;
    data.fileName = fileName_;
    for (;;) {
        // Cancel and an empty name both leave before fileName_ is touched, so the editor keeps the
        // name it had.
        if (RunEditorDialog(EditorDialog::SaveAs, data) == cmCancel || data.fileName.empty()) {
            return false;
        }
        data.fileName = NameOnDisk(data.fileName);
        // Another file of that name is replaced only when the user says so; No chooses again.
        if (data.fileName == fileName_ || !platform::fileExists(data.fileName) ||
            RunEditorDialog(EditorDialog::OverwriteFile, data) == cmYes) {
            break;
        }
    }
    fileName_ = data.fileName;
    // The new name is set and announced before the write, so it stays in force even when SaveFile
    // then returns false.
    if (Owner() != nullptr) {
        Message(Owner(), evBroadcast, cmUpdateTitle, this);
    }
    return SaveFile();
}

bool FileEditor::SaveFile() {
    const platform::WriteResult result = SaveEditFile(fileName_, Model());
    // errno is copied right after the save, because later calls, such as those that build the
    // dialog, may overwrite it.
    const int error = errno;
    if (result != platform::WriteResult::Ok) {
        EditorDialogData data;
        data.fileName = fileName_;
        data.reason = SaveFailureReason(fileName_, result, error);
        RunEditorDialog(result == platform::WriteResult::CreateFailed ? EditorDialog::CreateError
                                                                      : EditorDialog::WriteError,
                        data);
        return false;
    }
    // The mark is dropped only after a successful write. After a failure the text still counts as
    // changed, and Valid asks again.
    Model().SetModified(false);
    ModelChanged();
    return true;
}

void FileEditor::HandleEvent(Event& event) {
    Editor::HandleEvent(event);
    if (event.what != evCommand) {
        return;
    }
    switch (event.message.command) {
        case cmSave:
            Save();
            break;
        case cmSaveAs:
            SaveAs();
            break;
        // Other commands return without ClearEvent, so they stay available to other views. Save
        // and SaveAs are cleared whatever they return, even after a cancelled dialog.
        default:
            return;
    }
    ClearEvent(event);
}

bool FileEditor::Valid(uint16_t command) {
    if (command == cmValid) {
        return loaded_;
    }
    if (!Model().Modified() || IsClipboard()) {
        return true;
    }
    EditorDialogData data;
    data.fileName = fileName_;
    const uint16_t answer = RunEditorDialog(
        fileName_.empty() ? EditorDialog::SaveUntitled : EditorDialog::SaveModified, data);
    if (answer == cmYes) {
        // For an untitled text this leads on to SaveAs, so cancelling the name dialog also refuses
        // the close.
        return Save();
    }
    return answer == cmNo;
}

void FileEditor::UpdateCommands() {
    Editor::UpdateCommands();
    // The base class sets its own commands first. An inactive editor leaves the two save commands
    // as they are.
    if (GetState(sfActive)) {
        View::EnableCommands({cmSave, cmSaveAs});
    }
}

}  // namespace tui
