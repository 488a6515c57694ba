// Cutting paragraph text into display lines.
#include "help/help_layout.h"

#include <algorithm>

namespace {

// A colour code is searched for among this many characters from the line's start ...
constexpr size_t ColourSearchLength = 255;
// ... and the widening scan looks at no more than this many.
constexpr size_t ColourScanLimit = 200;

bool IsBreakCharacter(char c) {
    return c == ' ' || c == '\r' || c == '\n';
}

// The characters up to and including the first carriage return, within the scan limit.
size_t LengthToLineEnd(std::string_view text, size_t offset) {
    const size_t look = std::min(text.size() - offset, MaxLineScan);
    const size_t cr = text.substr(offset, look).find('\r');
    return cr == std::string_view::npos ? look : cr + 1;
}

// The width grown by the characters of the colour codes within it: 2 for "#" followed by a
// digit or "!", 1 for "##".
size_t WidenForColourCodes(std::string_view text, size_t offset, size_t width,
                           const HelpBell& bell) {
    const size_t length = text.size();
    const size_t hash =
        text.substr(offset, std::min(length - offset, ColourSearchLength)).find('#');
    if (hash == std::string_view::npos || offset + hash == length - 1) {
        return width;
    }
    size_t looked = 0;
    for (size_t k = offset; k + 1 < offset + width && k + 1 < length && looked < ColourScanLimit;
         ++k, ++looked) {
        if (text[k] != '#') {
            continue;
        }
        const char next = text[k + 1];
        if (IsColourDigit(next) || next == '!') {
            width += 2;
        } else if (next == '#') {
            width += 1;
        }
    }
    if (looked == ColourScanLimit && bell) {
        bell();
    }
    return width;
}

// A wrapped line that would not fit: broken after the last break character within the width,
// or, for a word longer than the width, after the word (at most MaxUnbrokenWord characters).
size_t BrokenLineLength(std::string_view text, size_t offset, size_t width) {
    if (offset + width >= text.size()) {
        return text.size() - offset;
    }
    size_t end = offset + width;
    while (end > offset && !IsBreakCharacter(text[end])) {
        --end;
    }
    if (end > offset) {
        return end - offset + 1;
    }
    end = offset + 1;
    while (end < offset + MaxUnbrokenWord && end < text.size() && !IsBreakCharacter(text[end])) {
        ++end;
    }
    return end - offset;
}

}  // namespace

bool IsColourDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

size_t NextLineLength(std::string_view text, bool wrap, size_t offset, size_t width,
                      const HelpBell& bell) {
    const size_t toLineEnd = LengthToLineEnd(text, offset);
    const size_t widened = WidenForColourCodes(text, offset, width, bell);
    if (wrap && toLineEnd >= widened) {
        return BrokenLineLength(text, offset, widened);
    }
    return toLineEnd;
}
