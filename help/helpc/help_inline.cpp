// Converting link and colour markup of a help source line.
#include "help/helpc/help_inline.h"

#include <algorithm>

#include "help/help_layout.h"
#include "platform/text_format.h"

namespace {

// The same byte that U+00A0 converts to. It differs from ' ', so Trimmed does not strip it.
constexpr char LinkBlank = static_cast<char>(255);

// Strips blanks only; text made of nothing but blanks gives an empty view, which ConvertLink
// rejects.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Parses the link that starts with the "{" at `at`; `at` moves behind its "}".
bool ConvertLink(std::string_view line, size_t& at, InlineText& converted, std::string& error) {
    const size_t close = line.find('}', at);
    const size_t bar = line.find('|', at);
    if (close == std::string_view::npos) {
        error = "link is not closed by \"}\" on its line";
        return false;
    }
    // A bar behind the closing brace belongs to later text: in "{a} b|c" the link itself has no
    // target.
    if (bar == std::string_view::npos || bar > close) {
        error = "link without target: write {text|target}";
        return false;
    }
    const std::string_view text = Trimmed(line.substr(at + 1, bar - at - 1));
    const std::string_view target = Trimmed(line.substr(bar + 1, close - bar - 1));
    if (text.empty() || target.empty()) {
        error = "link needs a text and a target: {text|target}";
        return false;
    }
    if (text.find_first_of("#{") != std::string_view::npos) {
        error = "a link text may hold no \"#\" or \"{\"";
        return false;
    }
    // Keeps the length within the one byte that the resolved link stores.
    if (text.size() > MaxLinkTextLength) {
        error = platform::formatText("link text of %zu characters, at most %zu", text.size(),
                                     MaxLinkTextLength);
        return false;
    }
    // The start is taken before the text is appended: "See {the menu|5}" gives start 4 and length
    // 8. Braces and target never reach the converted text, so positions fit what is displayed.
    InlineLink link{converted.text.size(), text.size(), std::string(target)};
    std::string linkText(text);
    // Blanks inside a link text keep the link on one line when the paragraph is wrapped.
    std::replace(linkText.begin(), linkText.end(), ' ', LinkBlank);
    converted.text += linkText;
    converted.links.push_back(std::move(link));
    at = close + 1;
    return true;
}

}  // namespace

// Colour codes are checked but copied unchanged, while links lose their markup and are listed
// apart. On failure `converted` holds only the part before the error. A "}" outside a link is
// ordinary text.
bool ConvertInline(std::string_view line, InlineText& converted, std::string& error) {
    converted = InlineText();
    size_t at = 0;
    while (at < line.size()) {
        const char c = line[at];
        // Must be tested before the link case, or "{{" would be parsed as the start of a link.
        if (c == '{' && at + 1 < line.size() && line[at + 1] == '{') {
            converted.text += '{';
            at += 2;
        } else if (c == '{') {
            if (!ConvertLink(line, at, converted, error)) {
                return false;
            }
        } else if (c == '#') {
            if (at + 1 >= line.size() || !(IsColourDigit(line[at + 1]) || line[at + 1] == '!')) {
                error = "\"#\" must begin a colour code: #0 to #F, or #! for the normal colour";
                return false;
            }
            converted.text += line.substr(at, 2);
            at += 2;
        } else {
            converted.text += c;
            ++at;
        }
    }
    return true;
}

// Counts two characters for each "#", which holds because ConvertInline lets "#" through only as
// the start of a two-character code. "#1Hot#!" has 7 characters and 2 codes, so it is 3 columns
// wide.
size_t VisibleWidth(std::string_view text) {
    return text.size() - 2 * static_cast<size_t>(std::count(text.begin(), text.end(), '#'));
}
