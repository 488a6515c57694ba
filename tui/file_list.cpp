// Directory listing and name interpretation of the file dialog.
#include "tui/file_list.h"

#include "platform/dir_search.h"
#include "platform/file.h"
#include "platform/path.h"

namespace tui {

namespace {

// Lists directories for the file dialog and works out what a typed name means. InterpretDialogName
// makes the name absolute, tests its last part for a wildcard, then asks whether the path is a
// directory; what is left is a file. NormalisePath works on the text alone, while the listing and
// the directory test consult the file system.
bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != name.npos;
}

// An empty directory becomes "/", and the root doesn't get a second separator.
std::string WithSeparator(std::string directory) {
    if (directory.empty() || directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

}  // namespace

std::vector<FileEntry> ListDirectory(std::string_view directory, std::string_view wildcard) {
    const std::string base = WithSeparator(std::string(directory));
    std::vector<FileEntry> entries;
    for (std::string& name : platform::findPlainFiles(base + std::string(wildcard))) {
        entries.push_back({std::move(name), false});
    }
    for (std::string& name : platform::findSubdirectories(base)) {
        entries.push_back({std::move(name) + "/", true});
    }
    if (NormalisePath(directory) != "/") {
        entries.push_back({"../", true});
    }
    return entries;
}

std::string NormalisePath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // The bound includes path.size(), where substr still gives an empty part, which is skipped.
    // "/a//b/../c" collects a and b, drops b, adds c and gives "/a/c".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == path.npos) {
            end = path.size();
        }
        std::string_view part = path.substr(start, end - start);
        if (part == "..") {
            // A ".." at the root has nothing to remove, so "/.." stays "/".
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (std::string_view part : parts) {
        result += '/';
        result += part;
    }
    return result.empty() ? "/" : result;
}

DialogName InterpretDialogName(std::string_view current, std::string_view typed) {
    DialogName result;
    std::string name = platform::toHostSeparators(typed);
    if (name.empty()) {
        result.kind = DialogName::Directory;
        result.directory = NormalisePath(current);
        return result;
    }
    // Noted now because NormalisePath drops the final separator.
    const bool endsWithSeparator = name.back() == '/';
    std::string full = name[0] == '/' ? name : WithSeparator(std::string(current)) + name;
    const std::string_view last = platform::baseName(full);
    if (HasWildcard(last)) {
        result.kind = DialogName::Wildcard;
        result.wildcard = std::string(last);
        result.directory = platform::resolvePath(NormalisePath(platform::directoryPart(full)));
        return result;
    }
    full = platform::resolvePath(NormalisePath(full));
    // A name such as "NEW/" counts as a directory even if none exists; FileDialog::Enter then
    // refuses it.
    if (endsWithSeparator || platform::isDirectory(full)) {
        result.kind = DialogName::Directory;
        result.directory = full;
        return result;
    }
    result.path = full;
    return result;
}

}  // namespace tui
