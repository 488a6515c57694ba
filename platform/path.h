// Path handling of DOS-style names on a POSIX file system: both separators, and file names
// found whatever their letter case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True for both directory separators a path may use, '\' and '/'.
inline bool isPathSeparator(char c) {
    return c == '\\' || c == '/';
}

// The path with every '\' turned into '/'. A drive prefix such as "C:" is left as it stands.
std::string toHostSeparators(std::string_view path);

// The host path of an existing file or directory for a DOS-style path. Each component that does
// not exist under its exact name is replaced by the entry of its directory that equals it without
// regard to ASCII letter case (the first in byte order). Components that exist in no letter case
// are kept as written, so the result also names where a new file would be created.
std::string resolvePath(std::string_view path);

// The names of the entries of the host directory `directory` ("" for the current one) that equal
// `name` without regard to ASCII letter case, the exact name too, in byte order.
std::vector<std::string> caseTwins(const std::string& directory, std::string_view name);

// The host path of a file named on a command line: the name as it stands when an entry of that
// name exists, so that a file whose name holds a '\' is taken and never another one that the
// mapped name would reach; otherwise resolvePath(path).
std::string resolveCommandLinePath(std::string_view path);

// The part of a path behind its last separator ('\' or '/'), or the whole path when it has none.
std::string_view baseName(std::string_view path);

// The directory part of a path including its last separator, or "" when it has none.
std::string_view directoryPart(std::string_view path);

// True when a command-line argument is an option rather than a file name: it begins with '-',
// or it begins with '/' in one of the DOS forms, exactly two characters ("/?", "/h") or "/c" or
// "/C" followed by a name without a further '/'. Any other argument beginning with '/' is an
// absolute path.
bool isOptionArgument(std::string_view argument);

// True when the text ends with a directory separator.
bool endsWithSeparator(std::string_view path);

}  // namespace platform
