// The markup inside one line of help source: links written {text|target}, colour codes #0 to
// #F and #!, and "{{" for a literal "{".
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct InlineLink {
    size_t start = 0;    // position of the link text in the converted line, from 0
    size_t length = 0;   // characters of the link text
    std::string target;  // as written: a context number or a topic name
};

struct InlineText {
    std::string text;  // code page 437; blanks inside link texts are character 255
    std::vector<InlineLink> links;
};

// The longest link text the file can describe.
inline constexpr size_t MaxLinkTextLength = 255;

// Converts one code page 437 source line. False with a message for a link that is not closed
// on its line, has no target or an empty or overlong text, or holds a colour code, and for a
// "#" that does not begin a colour code.
bool ConvertInline(std::string_view line, InlineText& converted, std::string& error);

// Columns that the text takes on screen: colour codes take none.
size_t VisibleWidth(std::string_view text);
