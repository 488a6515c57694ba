// An editor bound to a file: loaded when it is made, saved with a backup, and asking whether to
// save when it is closed or the program ends while it holds changes.
#pragma once

#include <string>
#include <string_view>

#include "tui/editor.h"

namespace tui {

class FileEditor : public Editor {
public:
    // With a file name the file is loaded at once; a file that is missing, unreadable or over
    // 16 MiB is reported (editor dialogs ReadError, OutOfMemory) and makes the editor invalid,
    // so that validated insertion drops its window. An empty name gives an untitled editor.
    FileEditor(const Rect& bounds, ScrollBar* hScrollBar, ScrollBar* vScrollBar,
               Indicator* indicator, std::string_view fileName);

    const std::string& FileName() const { return fileName_; }

    // Saves under the file name, or asks for one first (SaveAs) when there is none.
    bool Save();
    // Asks for a name with the file dialog "Save file as" and saves under it.
    bool SaveAs();
    // Writes the file; a failure is reported (CreateError, WriteError) and gives false, with
    // the file on disk and its backup as they were.
    bool SaveFile();

    void HandleEvent(Event& event) override;
    // cmValid: whether the file was loaded. Any other command (cmClose, cmQuit): an editor with
    // changes asks "... has been modified. Save?" (or "Save untitled file?"); Yes saves (false
    // when that fails), No agrees and keeps the changes marked, Cancel refuses. The clipboard
    // never asks.
    bool Valid(uint16_t command) override;

protected:
    void UpdateCommands() override;

private:
    std::string fileName_;
    bool loaded_ = true;
};

}  // namespace tui
