// The list files that the Setup menu opens in editor windows: the user list, the area list and
// the domain mapping, which is the configuration file itself.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class ListFile { Users, Areas, DomainMapping };

// What a list command opens: the file, the question when it is missing (a format: %s stands
// for the file's name) and the window's help context.
struct ListFileTarget {
    std::string fileName;
    const char* question;
    uint16_t helpContext;
};

// The file of a list command. The user and area lists are named by the configuration's "User"
// and "Areas" lines, used as they stand; without such a line (or with an empty value, or no
// readable configuration) they lie in the program's directory.
ListFileTarget ListFileTargetFor(ListFile which, const std::string& configFileName,
                                 std::string_view programDirectory);

// What a list command needs of the screen.
class ListFileUi {
public:
    virtual ~ListFileUi() = default;
    virtual bool AskYesNo(std::string_view message) = 0;
    virtual void ShowError(std::string_view message) = 0;
    // Opens a visible editor window on the file; false when none could be opened (the editor
    // has then reported why).
    virtual bool OpenEditWindow(const std::string& fileName, uint16_t helpContext) = 0;
};

// The whole command: a missing file is created empty after Yes (an error box when it cannot be),
// then a new editor window opens on it. After No the editor reports the missing file itself.
void OpenListFile(ListFile which, const std::string& configFileName,
                  std::string_view programDirectory, ListFileUi& ui);
