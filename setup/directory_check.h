// The directory fields' rules, free of any view: which characters they take, whether a
// directory exists, creating a missing one with its parents, and the check that decides whether
// a field's directory may be accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The characters a directory field takes: those of DOS directory names, and since Linux paths
// keep their letter case, the lower-case letters too; '/' is the second separator.
inline constexpr const char* AllowedPathCharacters =
    "\x8E\x99\x9A\xE1\x84\x94\x81"
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890$%-@{}~!#()&_:\\./";

inline constexpr const char* CreateDirectoryQuestion =
    "Directory existiert nicht. Soll es angelegt werden ?";
inline constexpr const char* BadDirectoryMessage =
    "Ung\x81"
    "ltiger Laufwerks / Verzeichnisname";

// A typed character as a directory field takes it: as typed, a '\' as '/', the separator the
// system uses; 0 when the character is refused.
uint8_t FilterPathCharacter(uint8_t character);

// True when an entry of that name (a directory or a plain file) exists; one trailing separator
// is removed first, and a path that is then empty names nothing.
bool DirectoryExists(std::string_view path);

// Creates the missing directories of the path, outermost first, each under its whole name;
// failures are ignored. A leading separator or a drive prefix is never created itself.
void CreateDirectoryPath(std::string_view path);

// The first step of the check: a text without a trailing separator gets '/'; an empty text, the
// gateway directory, stays empty. False, with the text unchanged, when it has no room left.
bool AppendSeparator(std::string& text, size_t maxLength);
// The second step: true for an empty text, for a text beginning with '@' (never looked at on
// disk) and for a
// directory that exists; a missing one is offered for creation through `askYesNo`, and Yes
// creates it and accepts.
bool AcceptDirectory(const std::string& text,
                     const std::function<bool(std::string_view)>& askYesNo);
