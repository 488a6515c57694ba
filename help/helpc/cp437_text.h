// Conversion of the help source, written in UTF-8, into the code page 437 of the help file.
#pragma once

#include <string>
#include <string_view>

// Converts UTF-8 text into code page 437: every character must be one that code page 437 shows
// (its glyphs from 20 to FF hex, without 7F); U+00A0 becomes byte 255. False for bytes that are
// not UTF-8, for control characters and for characters that code page 437 lacks; `error` then
// says which, with its 1-based character position.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error);
