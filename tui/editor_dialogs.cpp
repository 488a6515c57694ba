// The standard editor dialogs on the controls: message boxes, the file dialog, Find and Replace.
#include "tui/editor_dialogs.h"

#include <cstdio>

#include "tui/button.h"
#include "tui/check_boxes.h"
#include "tui/commands.h"
#include "tui/data_binding.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/file_dialog.h"
#include "tui/history_view.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/message_box.h"
#include "tui/program.h"

namespace tui {

namespace {

constexpr int SearchTextLength = 80;
// History lists are told apart by these numbers. Find and Replace both use FindHistory for the
// search text, so the two dialogs share one list for it.
constexpr uint8_t FindHistory = 10;
constexpr uint8_t ReplaceHistory = 11;
constexpr uint8_t SaveAsHistory = 101;

// A static inside the function is built at the first call, so a dialog function can be set even
// during the start-up of other static objects.
EditorDialogFunction& CurrentFunction() {
    static EditorDialogFunction function;
    return function;
}

// Puts the name in place of the first "%s". The format must contain one: without it find gives
// npos and replace throws std::out_of_range. The name is inserted as it is, so a percent sign in
// it has no effect here.
std::string WithName(const char* format, const std::string& name) {
    std::string text(format);
    text.replace(text.find("%s"), 2, name);
    return text;
}

// A labelled input line with its history list, bound to the field; returns the line.
InputLine* InsertTextField(Dialog& dialog, int y, int width, const char* label, std::string& field,
                           uint8_t historyId) {
    // The label goes on the row above, so y must leave room for it, and the history button takes
    // the three columns to the right. With width 38 the line covers columns 3 to 30 and the button
    // 31 to 33.
    auto* line =
        dialog.Insert(std::make_unique<InputLine>(Rect(3, y, width - 7, y + 1), SearchTextLength));
    line->Bind(&field);
    dialog.Insert(std::make_unique<Label>(Rect(2, y - 1, width - 7, y), label, line));
    dialog.Insert(std::make_unique<History>(Rect(width - 7, y, width - 4, y + 1), line, historyId));
    return line;
}

// x is the left edge of OK; Cancel starts 12 columns further, which leaves a gap of two. Callers
// pass width - 25, so Cancel ends three columns before the dialog's right edge: for 38, OK starts
// at 13 and Cancel ends before 35.
void InsertOkCancel(Dialog& dialog, int y, int x) {
    dialog.Insert(std::make_unique<Button>(Rect(x, y, x + 10, y + 2), "O~K~", cmOK, bfDefault));
    dialog.Insert(
        std::make_unique<Button>(Rect(x + 12, y, x + 22, y + 2), "Cancel", cmCancel, bfNormal));
}

// Null while no program exists; the callers then answer cmCancel, as if the user had given up.
Desktop* TheDesktop() {
    Program* program = Program::Current();
    return program != nullptr ? program->GetDesktop() : nullptr;
}

// Runs a dialog bound to data: loaded before, stored after anything but Cancel.
uint16_t RunBound(std::unique_ptr<Dialog> dialog) {
    Desktop* desktop = TheDesktop();
    // Returning before the bindings are touched leaves the caller's data as it was.
    if (desktop == nullptr) {
        return cmCancel;
    }
    LoadBindings(*dialog);
    const uint16_t command = desktop->ExecView(*dialog);
    if (command != cmCancel) {
        StoreBindings(*dialog);
    }
    return command;
}

uint16_t SaveAs(EditorDialogData& data) {
    Desktop* desktop = TheDesktop();
    if (desktop == nullptr) {
        return cmCancel;
    }
    FileDialog dialog("*.*", "Save file as", "~N~ame", fdOKButton, SaveAsHistory);
    const uint16_t command = desktop->ExecView(dialog);
    // After Cancel the caller's fileName stays unchanged.
    if (command != cmCancel) {
        data.fileName = dialog.FileName();
    }
    return command;
}

uint16_t ReplacePrompt(const EditorDialogData& data) {
    Desktop* desktop = TheDesktop();
    if (desktop == nullptr) {
        return cmCancel;
    }
    // The editor gives the found text in screen coordinates, while the placement is worked out
    // within the desktop. With the desktop's origin at row 1, screen row 10 becomes row 9.
    Rect found = data.found;
    found.Move(-desktop->Origin().x, -desktop->Origin().y);
    return MessageBoxRect(ReplacePromptBounds(desktop->Size(), found), "Replace this occurrence?",
                          mfYesNoCancel | mfInformation);
}

}  // namespace

void SetEditorDialog(EditorDialogFunction function) {
    CurrentFunction() = std::move(function);
}

uint16_t RunEditorDialog(EditorDialog dialog, EditorDialogData& data) {
    const EditorDialogFunction& function = CurrentFunction();
    // An empty std::function tests as false; calling it would throw, so the standard dialogs step
    // in.
    return function ? function(dialog, data) : StandardEditorDialog(dialog, data);
}

// The message boxes read fileName and reason and return the command of the button pressed. Only
// SaveAs, Find and Replace write to data, and not after Cancel.
uint16_t StandardEditorDialog(EditorDialog dialog, EditorDialogData& data) {
    switch (dialog) {
        case EditorDialog::OutOfMemory:
            return MessageBox("Not enough memory for this operation.", mfError | mfOKButton);
        case EditorDialog::ReadError:
            return MessageBox(WithName("Error reading file %s.", data.fileName),
                              mfError | mfOKButton);
        case EditorDialog::WriteError:
            // The reason is appended directly after the full stop, so it must bring its own space
            // or line break; an empty one leaves the plain message.
            return MessageBox(WithName("Error writing file %s.", data.fileName) + data.reason,
                              mfError | mfOKButton);
        case EditorDialog::CreateError:
            return MessageBox(WithName("Error creating file %s.", data.fileName) + data.reason,
                              mfError | mfOKButton);
        case EditorDialog::SaveModified:
            return MessageBox(WithName("%s has been modified. Save?", data.fileName),
                              mfInformation | mfYesNoCancel);
        case EditorDialog::SaveUntitled:
            return MessageBox("Save untitled file?", mfInformation | mfYesNoCancel);
        case EditorDialog::SaveAs:
            return SaveAs(data);
        case EditorDialog::OverwriteFile:
            return MessageBox(WithName("%s already exists. Overwrite?", data.fileName),
                              mfWarning | mfYesButton | mfNoButton);
        case EditorDialog::Find:
            return RunBound(MakeFindDialog(data));
        case EditorDialog::Replace:
            return RunBound(MakeReplaceDialog(data));
        case EditorDialog::SearchFailed:
            return MessageBox("Search string not found.", mfError | mfOKButton);
        case EditorDialog::ReplacePrompt:
            return ReplacePrompt(data);
    }
    // Reached only with a value outside the enumeration, since each named dialog returns above.
    return cmCancel;
}

std::unique_ptr<Dialog> MakeFindDialog(EditorDialogData& data) {
    constexpr int Width = 38;
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, Width, 12), "Find");
    dialog->ChangeOptions(ofCentered, true);
    InputLine* line = InsertTextField(*dialog, 3, Width, "~T~ext to find", data.find, FindHistory);
    // The order of the boxes is the order of the option bits: the first is efCaseSensitive, the
    // second efWholeWordsOnly. Moving one would change the meaning of the stored options.
    auto* options = dialog->Insert(std::make_unique<CheckBoxes>(
        Rect(3, 5, Width - 3, 7),
        std::vector<std::string>{"~C~ase sensitive", "~W~hole words only"}));
    options->Bind(&data.options);
    InsertOkCancel(*dialog, 9, Width - 25);
    // The dialog starts in the text line, whichever control was inserted last.
    dialog->SetCurrent(line);
    return dialog;
}

std::unique_ptr<Dialog> MakeReplaceDialog(EditorDialogData& data) {
    constexpr int Width = 40;
    auto dialog = std::make_unique<Dialog>(Rect(0, 0, Width, 16), "Replace");
    dialog->ChangeOptions(ofCentered, true);
    InputLine* line = InsertTextField(*dialog, 3, Width, "~T~ext to find", data.find, FindHistory);
    InsertTextField(*dialog, 6, Width, "~N~ew text", data.replace, ReplaceHistory);
    // The four boxes follow bits 0 to 3, from efCaseSensitive to efReplaceAll; a new box has to
    // keep that order.
    auto* options = dialog->Insert(std::make_unique<CheckBoxes>(
        Rect(3, 8, Width - 3, 12),
        std::vector<std::string>{"~C~ase sensitive", "~W~hole words only", "~P~rompt on replace",
                                 "~R~eplace all"}));
    options->Bind(&data.options);
    InsertOkCancel(*dialog, 13, Width - 25);
    dialog->SetCurrent(line);
    return dialog;
}

Rect ReplacePromptBounds(Point desktopSize, const Rect& found) {
    constexpr int Width = 40;
    constexpr int Height = 7;
    // At first the box takes rows 1 to 7, leaving row 0 free; on a desktop 80 wide it then moves
    // to columns 20 to 59.
    Rect bounds(0, 1, Width, 1 + Height);
    bounds.Move((desktopSize.x - Width) / 2, 0);
    // The text and the row below it stay clear of the box.
    if (found.a.y <= bounds.b.y) {
        bounds.Move(0, desktopSize.y - bounds.b.y - 1);
    }
    return bounds;
}

}  // namespace tui
