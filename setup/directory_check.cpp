// Directory fields: allowed characters, existence, creation and the acceptance check.
#include "setup/directory_check.h"

#include <cstring>

#include "platform/file.h"
#include "platform/path.h"

namespace {

// The length of a leading part that is never created: a drive ("C:") and the separators that
// begin the path.
size_t RootLength(std::string_view path) {
    size_t length = 0;
    if (path.size() >= 2 && path[1] == ':') {
        length = 2;
    }
    while (length < path.size() && platform::isPathSeparator(path[length])) {
        ++length;
    }
    return length;
}

}  // namespace

uint8_t FilterPathCharacter(uint8_t character) {
    if (character == '\\') {
        character = '/';
    }
    if (character != 0 && std::strchr(AllowedPathCharacters, character) != nullptr) {
        return character;
    }
    return 0;
}

bool DirectoryExists(std::string_view path) {
    if (platform::endsWithSeparator(path)) {
        path.remove_suffix(1);
    }
    return !path.empty() && platform::fileExists(path);
}

void CreateDirectoryPath(std::string_view path) {
    if (DirectoryExists(path)) {
        return;
    }
    // Each separator after the root ends a component; the text up to it is the next directory.
    for (size_t end = RootLength(path); end <= path.size(); ++end) {
        if (end != path.size() && !platform::isPathSeparator(path[end])) {
            continue;
        }
        const std::string_view prefix = path.substr(0, end);
        if (!prefix.empty() && !platform::isPathSeparator(prefix.back()) &&
            prefix.size() > RootLength(path) && !DirectoryExists(prefix)) {
            // Failures are ignored, as declared: the path is accepted as the operator typed it.
            (void)platform::makeDirectory(prefix);
        }
    }
}

bool AppendSeparator(std::string& text, size_t maxLength) {
    if (text.empty() || platform::endsWithSeparator(text)) {
        return true;
    }
    // Cutting the text to make room would name another directory.
    if (text.size() >= maxLength) {
        return false;
    }
    text += '/';
    return true;
}

bool AcceptDirectory(const std::string& text,
                     const std::function<bool(std::string_view)>& askYesNo) {
    if (text.empty() || text[0] == '@' || DirectoryExists(text)) {
        return true;
    }
    if (!askYesNo(CreateDirectoryQuestion)) {
        return false;
    }
    CreateDirectoryPath(text);
    return true;
}
