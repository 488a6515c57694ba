// Word wrap of static texts.
#include "tui/text_layout.h"

namespace tui {

namespace {

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The end of the line that starts at `start`: whole words while they fit, else the width.
size_t LineEnd(std::string_view text, size_t start, size_t width) {
    size_t p = start;
    size_t lastWordEnd = start;
    do {
        // Each pass adds the blanks and then the next word, so this remembers where the line ended
        // before them. With "aaa bbb ccc" and width 5, the second pass reaches 7, which is too
        // far, and the line ends at 3.
        lastWordEnd = p;
        while (p < text.size() && text[p] == ' ') {
            ++p;
        }
        while (p < text.size() && text[p] != ' ' && !IsBreak(text[p])) {
            ++p;
        }
    } while (p < text.size() && p < start + width && !IsBreak(text[p]));
    if (p > start + width) {
        p = lastWordEnd > start ? lastWordEnd : start + width;
    }
    return p;
}

}  // namespace

std::vector<TextLine> LayoutText(std::string_view text, int width, int maxLines) {
    std::vector<TextLine> lines;
    // With no width LineEnd would not move on, and the loop below would never end.
    if (width <= 0) {
        return lines;
    }
    const size_t columns = size_t(width);
    bool centre = false;
    size_t p = 0;
    while (p < text.size() && (maxLines < 0 || int(lines.size()) < maxLines)) {
        if (text[p] == CentreMark) {
            centre = true;
            ++p;
        }
        const size_t start = p;
        p = LineEnd(text, start, columns);
        TextLine line;
        line.text.assign(text.substr(start, p - start));
        // LineEnd gives at most `columns` bytes, so the subtraction cannot wrap. An odd rest goes
        // to the right: 5 bytes in 20 columns start at 7.
        line.column = centre ? int(columns - line.text.size()) / 2 : 0;
        lines.push_back(std::move(line));
        // Blanks before a line break go too, so they do not make a line of their own. Blanks after
        // the break stay as indentation.
        while (p < text.size() && text[p] == ' ') {
            ++p;
        }
        if (p < text.size() && IsBreak(text[p])) {
            centre = false;
            const bool carriageReturn = text[p] == '\r';
            ++p;
            if (carriageReturn && p < text.size() && text[p] == '\n') {
                ++p;
            }
        }
    }
    return lines;
}

}  // namespace tui
