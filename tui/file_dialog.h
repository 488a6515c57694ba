// The file dialog: a name line with a history list, the plain files of the current directory
// that match the wildcard and its subdirectories to move into, and Open (or OK) and Cancel. It
// ends with cmOK once a file name was chosen; FileName() is then its full path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/dialog.h"
#include "tui/file_list.h"

namespace tui {

class InputLine;
class StaticText;
class FileListView;

// FileDialog options: which confirming button it has ("~O~pen" or "O~K~"); both end with cmOK.
enum : uint16_t {
    fdOpenButton = 0x0001,
    fdOKButton = 0x0002,
};

// The message for a directory that cannot be listed.
constexpr const char* InvalidDirectoryText = "Invalid drive or directory";

class FileDialog : public Dialog {
public:
    // wildcard: the DOS wildcard listed first (and preset in the name line); inputName: the
    // label of the name line ("~N~ame"); historyId: the name line's history list. The dialog
    // starts in the current directory.
    FileDialog(std::string_view wildcard, std::string_view title, std::string_view inputName,
               uint16_t options, uint8_t historyId);

    // The full path of the chosen file (after a run that ended with cmOK).
    const std::string& FileName() const { return fileName_; }
    const std::string& Directory() const { return directory_; }
    const std::string& Wildcard() const { return wildcard_; }
    // Lists another directory (absolute) with the current wildcard; false when it cannot be
    // read as a directory.
    bool ChangeDirectory(std::string_view directory);

    void HandleEvent(Event& event) override;
    // For cmCancel (and cmValid) as a dialog. Otherwise the name line decides: a wildcard or a
    // directory is listed and the dialog stays open; a file name is accepted.
    bool Valid(uint16_t command) override;

private:
    void ReadDirectory();
    void ShowFocusedEntry();
    bool Enter(std::string_view directory, std::string_view wildcard);

    InputLine* nameLine_ = nullptr;
    FileListView* fileList_ = nullptr;
    StaticText* directoryLine_ = nullptr;
    std::string wildcard_;
    std::string directory_;
    std::string fileName_;
};

}  // namespace tui
