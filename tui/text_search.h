// Finding a text in an editor's bytes: with or without regard to letter case (code page 437
// letters folded as the setup program folds them), and as a whole word only.
#pragma once

#include <cstddef>
#include <string_view>

namespace tui {

struct SearchOptions {
    bool caseSensitive = false;
    bool wholeWords = false;
};

// The first position >= from where `what` occurs in `text` under the options, or npos. An
// empty `what` is found nowhere. A whole word has no word byte (IsWordByte) just before or
// after it.
size_t FindText(std::string_view text, std::string_view what, SearchOptions options, size_t from);

}  // namespace tui
