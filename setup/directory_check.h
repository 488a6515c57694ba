// The directory fields' rules, free of any view: which characters they take, whether a
// directory exists, creating a missing one with its parents, and the check that decides whether
// a field's directory may be accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The characters a directory field takes after upper-casing; '/' is the second separator.
inline constexpr const char* AllowedPathCharacters =
    "\x8E\x99\x9A\xE1"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890$%-@{}~!#()&_:\\./";

inline constexpr const char* CreateDirectoryQuestion =
    "Directory existiert nicht. Soll es angelegt werden ?";
inline constexpr const char* BadDirectoryMessage =
    "Ung\x81"
    "ltiger Laufwerks / Verzeichnisname";

// A typed character as a directory field takes it: 'a' to 'z' become capitals, and the result
// is returned when it is an allowed character; 0 when the character is refused.
uint8_t FilterPathCharacter(uint8_t character);

// True when an entry of that name (a directory or a plain file) exists; one trailing separator
// is removed first, and a path that is then empty names nothing.
bool DirectoryExists(std::string_view path);

// Creates the missing directories of the path, outermost first, each under its whole name;
// failures are ignored. A leading separator or a drive prefix is never created itself.
void CreateDirectoryPath(std::string_view path);

// The check of a directory field's text, `maxLength` the field's limit. A text without a trailing
// separator gets '/' (an empty text becomes "/"); one that has no room left for it is refused
// unchanged. A directory that does not exist is offered for creation through `askYesNo`: Yes
// creates it and accepts, No refuses. A text beginning with '@' is accepted without looking
// at the disk. True when the text may be accepted.
bool CheckDirectoryText(std::string& text, size_t maxLength,
                        const std::function<bool(std::string_view)>& askYesNo);
