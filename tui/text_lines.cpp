// Lines are found with the gap buffer's byte searches, so moving through a large text scans
// only the lines passed.
#include "tui/text_lines.h"

namespace tui {

namespace {

// A position past the end counts as no word byte, so loops that run forward on this test stop at
// the end of the text without a check of their own.
bool WordAt(const GapBuffer& text, size_t pos) {
    return pos < text.Length() && IsWordByte(uint8_t(text.At(pos)));
}

}  // namespace

bool IsWordByte(uint8_t byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z') || byte == '_' || (byte >= 0x80 && byte <= 0xA5) ||
           byte == 0xE1;
}

size_t LineStart(const GapBuffer& text, size_t pos) {
    const size_t lf = pos == 0 ? GapBuffer::npos : text.FindBackward('\n', pos);
    return lf == GapBuffer::npos ? 0 : lf + 1;
}

size_t LineEnd(const GapBuffer& text, size_t pos) {
    const size_t lf = text.Find('\n', pos);
    if (lf == GapBuffer::npos) {
        return text.Length();
    }
    // When pos is the LF itself, the byte before it is not looked at: the result never lies before
    // pos, and At is not called with -1 at the start of the text.
    return (lf > pos && text.At(lf - 1) == '\r') ? lf - 1 : lf;
}

size_t NextLineStart(const GapBuffer& text, size_t pos) {
    const size_t lf = text.Find('\n', pos);
    return lf == GapBuffer::npos ? text.Length() : lf + 1;
}

size_t PrevLineStart(const GapBuffer& text, size_t pos) {
    const size_t start = LineStart(text, pos);
    // start - 1 is the LF that ends the line before, so a second LineStart from there finds where
    // that line begins.
    return start == 0 ? 0 : LineStart(text, start - 1);
}

size_t NextChar(const GapBuffer& text, size_t pos) {
    if (pos >= text.Length()) {
        return text.Length();
    }
    // A CR without an LF after it, also as the last byte of the text, is one character by itself.
    if (text.At(pos) == '\r' && pos + 1 < text.Length() && text.At(pos + 1) == '\n') {
        return pos + 2;
    }
    return pos + 1;
}

size_t PrevChar(const GapBuffer& text, size_t pos) {
    if (pos == 0) {
        return 0;
    }
    if (pos >= 2 && text.At(pos - 1) == '\n' && text.At(pos - 2) == '\r') {
        return pos - 2;
    }
    return pos - 1;
}

size_t Normalize(const GapBuffer& text, size_t pos) {
    if (pos >= text.Length()) {
        return text.Length();
    }
    // Only an LF right after a CR moves; an LF alone is a valid position.
    if (pos > 0 && text.At(pos) == '\n' && text.At(pos - 1) == '\r') {
        return pos - 1;
    }
    return pos;
}

int ColumnOf(const GapBuffer& text, size_t lineStart, size_t pos) {
    int column = 0;
    for (size_t i = lineStart; i < pos; ++i) {
        // A tab goes on to the next stop even when it stands on one: from column 3 it leads to 8,
        // from 8 to 16.
        column = text.At(i) == '\t' ? (column / TabWidth + 1) * TabWidth : column + 1;
    }
    return column;
}

size_t PositionAtColumn(const GapBuffer& text, size_t lineStart, int column) {
    const size_t end = LineEnd(text, lineStart);
    int at = 0;
    size_t pos = lineStart;
    while (pos < end) {
        const int next = text.At(pos) == '\t' ? (at / TabWidth + 1) * TabWidth : at + 1;
        // A column inside a tab gives the position before the tab: in "a<tab>b", column 5 gives
        // position 1, as the tab reaches to 8. A column past the end of the line gives the line's
        // end.
        if (next > column) {
            break;
        }
        at = next;
        ++pos;
    }
    return pos;
}

size_t NextWord(const GapBuffer& text, size_t pos) {
    const size_t length = text.Length();
    while (WordAt(text, pos)) {
        ++pos;
    }
    // Line breaks are no word bytes, so this crosses them and finds the first word of a later
    // line.
    while (pos < length && !WordAt(text, pos)) {
        ++pos;
    }
    // The scan stops at a word byte or at the end of the text, so this only changes a pos that was
    // past the end to begin with.
    return Normalize(text, pos);
}

size_t PrevWord(const GapBuffer& text, size_t pos) {
    // Looks at the byte before pos, so from the start of a word it goes on to the word before.
    while (pos > 0 && !WordAt(text, pos - 1)) {
        --pos;
    }
    while (pos > 0 && WordAt(text, pos - 1)) {
        --pos;
    }
    return pos;
}

// A pos right behind a word still finds it, as the search to the left starts with the byte before:
// position 3 in "foo bar" gives 0 to 3.
void WordAround(const GapBuffer& text, size_t pos, size_t& start, size_t& end) {
    start = end = pos;
    while (start > 0 && WordAt(text, start - 1)) {
        --start;
    }
    while (WordAt(text, end)) {
        ++end;
    }
}

}  // namespace tui
