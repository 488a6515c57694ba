// Editing cases shared by the model's tests and the editor view's: a start text, a sequence of
// keys and the text they must give. In the texts '|' marks the cursor and '^' the anchor of a
// selection (only where one is selected). Keys are written as <Name>, other bytes are typed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct EditCase {
    const char* name;
    std::string before;
    std::string keys;
    std::string after;
};

// The key names: <L> <R> <U> <D> <WL> <WR> <Home> <End> <PgUp> <PgDn> <Top> <Bottom> (each may
// carry S- for Shift: <S-R>), <BS> <Del> <Enter> <CY> (delete line) <Ins> (overwrite)
// <Undo>. Page keys go two lines: the views of these cases are three rows high.
inline const std::vector<EditCase>& EditCases() {
    using namespace std::string_literals;
    static const std::vector<EditCase> cases = {
        {"typing", "|", "abc", "abc|"},
        {"typing in the middle", "ab|cd", "XY", "abXY|cd"},
        {"left and right", "abc|", "<L><L>X<R>Y", "aXbY|c"},
        {"CR LF is one character", "ab\r\n|cd", "<L>", "ab|\r\ncd"},
        {"right over CR LF", "ab|\r\ncd", "<R>", "ab\r\n|cd"},
        {"left stops at the start", "a|b", "<L><L><L>X", "X|ab"},
        {"right stops at the end", "a|b", "<R><R><R>X", "abX|"},
        {"backspace joins lines", "ab\r\n|cd", "<BS>", "ab|cd"},
        {"del joins lines", "ab|\r\ncd", "<Del>", "ab|cd"},
        {"del at the end", "ab|", "<Del>", "ab|"},
        {"backspace at the start", "|ab", "<BS>", "|ab"},
        {"enter in a CR LF text", "ab|cd", "<Enter>", "ab\r\n|cd"},
        {"enter in an LF text", "x\ny|z", "<Enter>", "x\ny\n|z"},
        {"enter in a new text", "|", "<Enter>", "\r\n|"},
        {"auto-indent", "  ab|", "<Enter>x", "  ab\r\n  x|"},
        {"auto-indent with tab", "\t ab|", "<Enter>", "\t ab\r\n\t |"},
        {"auto-indent up to the cursor", " | ab", "<Enter>", " \r\n | ab"},
        {"overwrite", "a|bc", "<Ins>X", "aX|c"},
        {"overwrite keeps line ends", "ab|\r\ncd", "<Ins>XY", "abXY|\r\ncd"},
        {"overwrite toggles back", "a|bc", "<Ins><Ins>X", "aX|bc"},
        {"undo typing", "ab|", "cd<Undo>", "ab|"},
        {"undo twice redoes", "ab|", "cd<Undo><Undo>", "abcd|"},
        {"undo typing and backspacing", "abc|", "<BS><BS>x<Undo>", "abc|"},
        {"undo only the last change", "|", "ab<L>cd<Undo>", "a|b"},
        {"undo restores the selection", "a^bc|d", "<Del><Undo>", "a^bc|d"},
        {"undo typing over a selection", "a^bc|d", "X<Undo>", "a^bc|d"},
        {"undo overwrite", "a|bc", "<Ins>XY<Undo>", "a|bc"},
        {"undo delete forward", "a|bcd", "<Del><Del><Undo>", "a|bcd"},
        {"undo enter with indent", "  a|b", "<Enter><Undo>", "  a|b"},
        {"undo with nothing done", "a|b", "<Undo>", "a|b"},
        {"word right", "|foo bar", "<WR>", "foo |bar"},
        {"word right to the end", "|foo bar", "<WR><WR><WR>", "foo bar|"},
        {"word right at the end", "foo bar|", "<WR>", "foo bar|"},
        {"word left", "foo bar|", "<WL>", "foo |bar"},
        {"word left at the start", "|foo", "<WL>", "|foo"},
        {"word left from inside", "foo ba|r", "<WL><WL>", "|foo bar"},
        {"word right over a line end", "foo|\r\nbar", "<WR>", "foo\r\n|bar"},
        {"word right over punctuation", "|a, (b)", "<WR>", "a, (|b)"},
        {"words of accented letters",
         "|M\x81ller Stra\xE1"
         "e",
         "<WR>",
         "M\x81ller |Stra\xE1"
         "e"},
        {"shift selects", "|abc", "<S-R><S-R>", "^ab|c"},
        {"typing replaces the selection", "|abc", "<S-R><S-R>X", "X|c"},
        {"shift end", "a|bc\r\nd", "<S-End>", "a^bc|\r\nd"},
        {"shift down", "a|bc\r\ndef", "<S-D>", "a^bc\r\nd|ef"},
        {"selection backwards", "abc|", "<S-L><S-L><BS>", "a|"},
        {"del removes the selection", "a^bc|d", "<Del>", "a|d"},
        {"moving drops the selection", "a^bc|d", "<R>", "abcd|"},
        {"shift word left", "foo bar|", "<S-WL>", "foo |bar^"},
        {"select to the end", "a|b\r\nc", "<S-Bottom>", "a^b\r\nc|"},
        {"down keeps the column", "abcd|\r\nx\r\nabcdef", "<D>", "abcd\r\nx|\r\nabcdef"},
        {"down and down again", "abcd|\r\nx\r\nabcdef", "<D><D>", "abcd\r\nx\r\nabcd|ef"},
        {"up on the first line", "ab|c\r\nd", "<U>", "ab|c\r\nd"},
        {"down on the last line", "a\r\nb|c", "<D>", "a\r\nb|c"},
        {"down into a tab", "\t|x\r\nabcdefghij", "<D>", "\tx\r\nabcdefgh|ij"},
        {"up into a tab", "\tx\r\nab|", "<U>", "|\tx\r\nab"},
        {"home and end", "ab|cd\r\nef", "<Home>X<End>Y", "XabcdY|\r\nef"},
        {"page down", "|a\r\nb\r\nc\r\nd", "<PgDn>", "a\r\nb\r\n|c\r\nd"},
        {"page up", "a\r\nb\r\nc\r\nd|", "<PgUp>", "a\r\nb|\r\nc\r\nd"},
        {"page up near the start", "a\r\nb|", "<PgUp>", "a|\r\nb"},
        {"text start and end", "a\r\nb|c\r\nd", "<Top>X<Bottom>Y", "Xa\r\nbc\r\ndY|"},
        {"delete line", "ab\r\nc|d\r\nef", "<CY>", "ab\r\n|ef"},
        {"delete the last line", "ab\r\nc|d", "<CY>", "ab\r\n|"},
        {"delete lines undone together", "|a\r\nb\r\nc", "<CY><CY><Undo>", "|a\r\nb\r\nc"},
        {"delete an LF line", "a\n|b\nc", "<CY>", "a\n|c"},
        {"ctrl-z and nul are characters", "a\x1A|"s + '\0' + "b", "<Del><BS>", "a|b"},
        {"ctrl-z and nul come back", "a\x1A|"s + '\0' + "b", "<Del><BS><Undo>",
         "a\x1A|"s + '\0' + "b"},
        {"a lone CR is a character", "a\r|b", "<L><Del>", "a|b"},
        {"LF text keeps LF", "a|\nb", "<Del><Enter>", "a\n|b"},
    };
    return cases;
}

// The text with '|' at the cursor and '^' at the anchor when something is selected.
inline std::string Marked(std::string_view text, size_t cursor, size_t anchor) {
    std::string result;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == anchor && anchor != cursor) {
            result += '^';
        }
        if (i == cursor) {
            result += '|';
        }
        if (i < text.size()) {
            result += text[i];
        }
    }
    return result;
}

// Takes the markers out of a marked text, giving the plain text, cursor and anchor.
inline std::string Unmarked(std::string_view marked, size_t& cursor, size_t& anchor) {
    std::string text;
    cursor = anchor = std::string::npos;
    for (char c : marked) {
        if (c == '|') {
            cursor = text.size();
        } else if (c == '^') {
            anchor = text.size();
        } else {
            text += c;
        }
    }
    if (anchor == std::string::npos) {
        anchor = cursor;
    }
    return text;
}

// The keys of a case one by one: a <Name> token or a single byte.
inline std::vector<std::string> KeyTokens(std::string_view keys) {
    std::vector<std::string> tokens;
    for (size_t i = 0; i < keys.size();) {
        size_t end = keys[i] == '<' ? keys.find('>', i) + 1 : i + 1;
        tokens.emplace_back(keys.substr(i, end - i));
        i = end;
    }
    return tokens;
}
