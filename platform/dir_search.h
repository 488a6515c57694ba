// Directory search with DOS wildcards, for plain files only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when `name` matches the DOS wildcard `pattern`: '*' stands for any run of characters,
// '?' for one character, letters are compared without regard to ASCII case, and a pattern that
// ends in ".*" also matches names without a point ("*.*" matches every name).
bool matchesDosWildcard(std::string_view name, std::string_view pattern);

// The names (without directory) of the plain files that match a search pattern such as
// "SPOOL\*.*": the directory part is taken up to the last separator, the wildcard after it.
// Symbolic links count as what they point to. Directories, names beginning with '.', devices,
// sockets and pipes are never found. The names come in byte order; a missing or unreadable
// directory gives an empty list.
std::vector<std::string> findPlainFiles(std::string_view pattern);

// findPlainFiles that tells a directory it cannot read from an empty one: false when the
// directory cannot be opened (`names` is then empty).
bool listPlainFiles(std::string_view pattern, std::vector<std::string>& names);

// Like findPlainFiles, but a symbolic link is never found, whatever it points to: for sweeps that
// delete what they find and must not act through a link.
std::vector<std::string> findPlainFilesNotLinks(std::string_view pattern);

// The names of the subdirectories of a directory ("" for the current one), in byte order.
// Symbolic links count as what they point to; names beginning with '.' are never found. A
// missing or unreadable directory gives an empty list.
std::vector<std::string> findSubdirectories(std::string_view directory);

}  // namespace platform
