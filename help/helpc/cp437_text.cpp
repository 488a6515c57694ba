// UTF-8 to code page 437, by the glyph table of the console output run backwards.
#include "cp437_text.h"

#include <map>

#include "platform/console.h"
#include "platform/text_format.h"

namespace {

// The UTF-8 form of every printable code page 437 byte, mapped back to the byte.
const std::map<std::string, char>& Cp437ByUtf8() {
    static const std::map<std::string, char> table = [] {
        std::map<std::string, char> bytes;
        for (int byte = 0x20; byte <= 0xFF; ++byte) {
            if (byte == 0x7F) {
                continue;
            }
            const std::string cp437(1, static_cast<char>(byte));
            bytes.emplace(platform::encodeForConsole(cp437, platform::ConsoleEncoding::Utf8),
                          static_cast<char>(byte));
        }
        return bytes;
    }();
    return table;
}

// The length of the UTF-8 sequence that starts at `at`, or 0 when it is not well formed.
size_t SequenceLength(std::string_view text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = 0;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) {
            return 0;
        }
    }
    return length;
}

unsigned long CodePoint(std::string_view sequence) {
    static constexpr unsigned char LeadMasks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    unsigned long value = static_cast<unsigned char>(sequence[0]) & LeadMasks[sequence.size()];
    for (size_t i = 1; i < sequence.size(); ++i) {
        value = (value << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return value;
}

}  // namespace

bool Utf8ToCp437(std::string_view utf8, std::string& cp437, std::string& error) {
    cp437.clear();
    size_t column = 1;
    for (size_t at = 0; at < utf8.size(); ++column) {
        const size_t length = SequenceLength(utf8, at);
        if (length == 0) {
            error = platform::formatText("character %zu is not UTF-8", column);
            return false;
        }
        const std::string_view sequence = utf8.substr(at, length);
        const auto found = Cp437ByUtf8().find(std::string(sequence));
        if (found == Cp437ByUtf8().end()) {
            error = platform::formatText("character %zu (U+%04lX) has no code page 437 form",
                                         column, CodePoint(sequence));
            return false;
        }
        cp437 += found->second;
        at += length;
    }
    return true;
}
