// UTF-8 to code page 437, by the platform's glyph table run backwards.
#include "help/helpc/cp437_text.h"

#include "platform/cp437.h"
#include "platform/text_format.h"

// `at` counts bytes and `column` characters, so that messages name the position an author sees:
// after "öä" the next character is number 3 although it starts at byte 4. On failure `cp437` keeps
// what was converted before the bad character.
bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error) {
    cp437.clear();
    size_t column = 1;
    for (size_t at = 0; at < utf8.size(); ++column) {
        char32_t ch = 0;
        const size_t length = platform::decodeUtf8(utf8, at, ch);
        if (length == 0) {
            error = platform::formatText("character %zu is not UTF-8", column);
            return false;
        }
        uint8_t byte = 0;
        if (!platform::unicodeToCp437(ch, byte)) {
            error = platform::formatText("character %zu (U+%04lX) has no code page 437 form",
                                         column, static_cast<unsigned long>(ch));
            return false;
        }
        cp437 += static_cast<char>(byte);
        at += length;
    }
    return true;
}
