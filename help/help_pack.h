// The packed forms of paragraph text: 4-bit codes over a table of 14 frequent characters, with
// escapes for other bytes and for runs of one character.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "help/help_format.h"

using CodeTable = std::array<char, CodeTableSize>;

// Turns one paragraph's stored text (its first byte tells the kind) into plain text.
// `table` is the code table in force in the topic being read: a packed text with its own table
// sets it, a packed text of the reusing kind needs it. False when the stored text is damaged:
// a header that is cut short, codes that end before the unpacked length is reached, or a text
// that reuses a table when none is in force. `text` is then unspecified.
bool UnpackStoredText(std::string_view stored, std::optional<CodeTable>& table, std::string& text);

// The codes for `text` with `table`, two to a byte, low half first, a last odd half padded
// with 0. Runs of one character become run codes where that is shorter than single codes.
std::string PackCodes(std::string_view text, const CodeTable& table);

// The 14 most frequent characters of `text`, most frequent first (equal counts: the lower byte
// first). Places that no character of the text fills hold 0.
CodeTable ChooseCodeTable(std::string_view text);

// The shortest stored form of a paragraph text: as it stands, packed with the table in force
// (`table`), or packed with a table of its own, which then becomes the table in force. Equal
// sizes prefer the text as it stands, then the table in force. False when the text is empty,
// longer than an unpacked length can say, or has no form of at most MaxStoredLength bytes.
bool StoreParagraphText(std::string_view text, std::optional<CodeTable>& table,
                        std::string& stored);
