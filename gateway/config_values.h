// Value helpers of the configuration: list values and directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Cuts a list value into at most 9 words separated by blanks, tabs, ',' and ';'; an empty value
// gives no word, a value beginning with a separator an empty first word.
void splitWords(std::string_view value, std::vector<std::string>& words);

// Appends a directory separator to a non-empty text that does not end with one ('/' or '\').
void appendBackslash(std::string& directory);
