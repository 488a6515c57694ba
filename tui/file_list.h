// The file dialog's model: what a directory offers (matching plain files, subdirectories to
// move into) and what a typed name means (a file, a directory, a new wildcard).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tui {

struct FileEntry {
    std::string name;  // as listed: "NAME.TXT", a directory "SUB/", the parent "../"
    bool directory = false;
};

// The plain files of `directory` that match the DOS wildcard, in byte order, then its
// subdirectories as "name/", then "../" unless it is the root.
std::vector<FileEntry> ListDirectory(std::string_view directory, std::string_view wildcard);

// An absolute path with "." and ".." steps and doubled separators taken out; "/" for the root.
std::string NormalisePath(std::string_view path);

struct DialogName {
    enum Kind { File, Directory, Wildcard } kind = File;
    std::string directory;  // Directory, Wildcard: the directory to list, absolute
    std::string wildcard;   // Wildcard: the new wildcard
    std::string path;       // File: the full path
};

// What a name typed into the file dialog (or taken from its list) means, seen from the
// absolute directory `current`: '\' separates like '/'; a last part with '*' or '?' is a
// wildcard; an existing directory or a name ending with a separator is a directory to move into;
// everything else is a file, whose full path is given with existing components in their real
// letter case. An empty name lists the current directory again.
DialogName InterpretDialogName(std::string_view current, std::string_view typed);

}  // namespace tui
