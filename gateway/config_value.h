// The setup program's simple reading of KESTRUNE.CFG, which the dispatcher shares: lines of
// "key = value" where only '=' separates, the first matching line wins, and keys are compared
// with UpperCase437.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Characters of a configuration line that are read; the rest of a longer line is lost.
constexpr size_t MaxConfigLineLength = 255;
// Characters of a value that ReadConfigValue returns.
constexpr size_t MaxConfigValueLength = 200;

// Removes, in place, first the blanks and then the tabs before the first '=' and the run of
// them right after it; in a line without '=' the leading ones. Characters inside and at the end
// of the value stay. Blanks that follow a tab after the '=' stay, since the tab pass comes last.
void TrimConfigLine(std::string& line);

// Splits a line at its first '=' into the text before it and the text after it; false (and
// both left unchanged) when the line has no '='.
[[nodiscard]] bool SplitConfigLine(std::string_view line, std::string_view& key,
                                   std::string_view& value);

// The value (at most its first 200 characters) of the first line of the file whose key, after
// TrimConfigLine, equals `key` without regard to code page 437 letter case; "" when no line
// matches or the file cannot be opened.
std::string ReadConfigValue(std::string_view fileName, std::string_view key);

// A spool directory of the file as Dunmarr reads it (`FileInDir`, `DoneDir`, `BadDir`): the value
// of `key` cut to 79 characters and ending with a separator; "" when the key is missing or empty.
std::string ReadDirectoryValue(std::string_view fileName, std::string_view key);
