// Layout of static texts: word wrap at blanks, line breaks, centred lines.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tui {

// The character that, at the start of a line, centres it and the lines wrapped from it up to
// the next line break.
constexpr char CentreMark = 3;

struct TextLine {
    int column = 0;    // where the line starts within the width
    std::string text;  // code page 437 bytes, at most `width` of them
};

// Breaks a text into lines of at most `width` columns: at blanks (a word longer than the width
// is cut), and at each carriage return (a line feed right after it is skipped; a line feed alone
// breaks too). Blanks where a line is wrapped are dropped. Gives at most maxLines lines, all of
// the text when maxLines is negative.
std::vector<TextLine> LayoutText(std::string_view text, int width, int maxLines = -1);

}  // namespace tui
