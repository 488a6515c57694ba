// Line, column and word arithmetic over an editor's text. A line ends with LF or CR LF (read
// alike whatever the file's own style); a position never lies between the CR and LF of one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tui/gap_buffer.h"

namespace tui {

constexpr int TabWidth = 8;

// True for the bytes that make up words: ASCII letters and digits, '_', and the letters of code
// page 437 (0x80 to 0xA5 and 0xE1, the sharp s).
bool IsWordByte(uint8_t byte);

// The start of the line holding pos.
size_t LineStart(const GapBuffer& text, size_t pos);
// The end of the line's contents: where its CR LF or LF begins, or the end of the text.
size_t LineEnd(const GapBuffer& text, size_t pos);
// The start of the next line, or the end of the text on the last line.
size_t NextLineStart(const GapBuffer& text, size_t pos);
// The start of the line before, or 0 on the first line.
size_t PrevLineStart(const GapBuffer& text, size_t pos);
// The position one character on or back; a CR LF counts as one character.
size_t NextChar(const GapBuffer& text, size_t pos);
size_t PrevChar(const GapBuffer& text, size_t pos);
// pos moved off the middle of a CR LF (to its CR) and into the text.
size_t Normalize(const GapBuffer& text, size_t pos);

// The screen column of pos on its line starting at lineStart (tabs to the next multiple of 8).
int ColumnOf(const GapBuffer& text, size_t lineStart, size_t pos);
// The last position on the line from lineStart whose column is at most `column`.
size_t PositionAtColumn(const GapBuffer& text, size_t lineStart, int column);

// The next word start (past the rest of this word and the gap after it), or the text's end.
size_t NextWord(const GapBuffer& text, size_t pos);
// The start of this word or of the word before, or 0.
size_t PrevWord(const GapBuffer& text, size_t pos);
// The word around pos (the bytes of IsWordByte to both sides); empty when pos is in none.
void WordAround(const GapBuffer& text, size_t pos, size_t& start, size_t& end);

}  // namespace tui
