// How one display line is cut out of a paragraph: lines end at carriage returns; paragraphs
// with the wrap flag are also broken at blanks to fit the layout width, which grows for the
// colour codes within it.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// Sounds the bell when the scan of a line for colour codes reaches its limit. An empty hook
// stays silent; the help viewer sets one that beeps.
using HelpBell = std::function<void()>;

// A display line never takes more than this many characters up to its carriage return.
inline constexpr size_t MaxLineScan = 256;
// A word longer than the width is kept whole up to this many characters.
inline constexpr size_t MaxUnbrokenWord = 80;

// The number of characters of the display line that starts at `offset` of `text`, its
// carriage return included (offset < text.size(); the result is at least 1). `wrap` is the
// paragraph's wrap flag, `width` the layout width in columns.
size_t NextLineLength(std::string_view text, bool wrap, size_t offset, size_t width,
                      const HelpBell& bell);

// True for '0' to '9', 'A' to 'F' and 'a' to 'f': the digits of a colour code.
bool IsColourDigit(char c);
