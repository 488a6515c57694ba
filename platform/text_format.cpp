// printf-style formatting into a std::string.
#include "platform/text_format.h"

#include <cstdio>

namespace platform {

// Formats into a stack buffer first and goes through the arguments a second time only when the
// text is longer.
std::string formatTextV(const char* format, va_list args) {
    char small[512];
    va_list copy;
    // vsnprintf uses up its va_list, so the first pass takes a copy and leaves args for the
    // second.
    va_copy(copy, args);
    int length = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (length < 0) {
        return {};
    }
    // The length excludes the terminator: 511 characters fit, 512 do not.
    if (static_cast<size_t>(length) < sizeof small) {
        return std::string(small, static_cast<size_t>(length));
    }
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

std::string formatText(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatTextV(format, args);
    va_end(args);
    return text;
}

}  // namespace platform
