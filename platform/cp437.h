// Code page 437 and Unicode: the glyph of every byte as a PC text screen shows it, the way
// back for typed or written text, and the UTF-8 form of a character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The character a code page 437 byte shows on a PC screen: 01 to 1F and 7F are their pictures
// (smileys, arrows, ...), not control characters; 00 is a blank and FF a no-break space.
char32_t cp437ToUnicode(uint8_t byte);

// The printable code page 437 byte (20 to FF hex, not 7F) that shows `ch`; false when code
// page 437 has none. A space gives 20, a no-break space FF.
[[nodiscard]] bool unicodeToCp437(char32_t ch, uint8_t& byte);

// Appends the UTF-8 form of `ch` (a Unicode scalar value) to `out`.
void appendUtf8(std::string& out, char32_t ch);

// Reads the UTF-8 character that starts at text[at]: its length in bytes, with the character in
// `ch`; 0 when the bytes there are not well-formed UTF-8 (or the text ends inside the character).
[[nodiscard]] size_t decodeUtf8(std::string_view text, size_t at, char32_t& ch);

}  // namespace platform
