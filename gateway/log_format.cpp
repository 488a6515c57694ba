// Log formatting: the format is walked conversion by conversion, so that each inserted text can
// be masked before it joins the line; every other conversion is left to snprintf.
#include "gateway/log_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/text_format.h"

namespace {

// The arguments still to be taken; a struct, so that the list can be handed on by reference.
struct Arguments {
    va_list list;
};

constexpr bool isControl(unsigned char byte) {
    return (byte >= 0x01 && byte <= 0x1F) || byte == 0x7F;
}

// Appends at most `limit` bytes of the text with its control bytes as '?'.
void appendMasked(std::string& out, const char* text, size_t limit) {
    for (size_t i = 0; i < limit && text[i] != '\0'; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        out += isControl(byte) ? '?' : text[i];
    }
}

// One conversion of the format, from its '%' to its conversion character: the flags, width and
// precision with every '*' replaced by its number, then the length modifier.
struct Conversion {
    std::string spec = "%";
    std::string length;
    char type = '\0';
    int precision = -1;  // none given
};

// Reads the conversion at `format` (just behind its '%'); answers the character behind it.
const char* readConversion(const char* format, Arguments& args, Conversion& conversion) {
    while (*format != '\0' && std::strchr("-+ #0", *format) != nullptr) {
        conversion.spec += *format++;
    }
    const auto readNumber = [&](int& number) {
        if (*format == '*') {
            number = va_arg(args.list, int);
            conversion.spec += std::to_string(number);
            ++format;
            return;
        }
        number = 0;
        for (; *format >= '0' && *format <= '9'; ++format) {
            number = number * 10 + (*format - '0');
            conversion.spec += *format;
        }
    };
    int width = 0;
    readNumber(width);
    if (*format == '.') {
        conversion.spec += *format++;
        readNumber(conversion.precision);
        conversion.precision = std::max(conversion.precision, 0);
    }
    while (*format != '\0' && std::strchr("hlzjt", *format) != nullptr) {
        conversion.length += *format++;
    }
    conversion.type = *format;
    return *format == '\0' ? format : format + 1;
}

// The text of a number conversion, the argument taken with the type its length modifier names.
std::string formatNumber(const Conversion& c, Arguments& args) {
    const std::string spec = c.spec + c.length + c.type;
    const bool isSigned = c.type == 'd' || c.type == 'i';
    if (c.length == "ll" || c.length == "j") {
        return isSigned ? platform::formatText(spec.c_str(), va_arg(args.list, long long))
                        : platform::formatText(spec.c_str(), va_arg(args.list, unsigned long long));
    }
    if (c.length == "l" || c.length == "z" || c.length == "t") {
        return isSigned ? platform::formatText(spec.c_str(), va_arg(args.list, long))
                        : platform::formatText(spec.c_str(), va_arg(args.list, unsigned long));
    }
    return isSigned ? platform::formatText(spec.c_str(), va_arg(args.list, int))
                    : platform::formatText(spec.c_str(), va_arg(args.list, unsigned));
}

// Appends one conversion with its argument.
void appendConversion(std::string& out, const Conversion& c, Arguments& args) {
    switch (c.type) {
        case '%':
            out += '%';
            return;
        case 's': {
            const char* text = va_arg(args.list, const char*);
            const size_t limit = c.precision < 0 ? SIZE_MAX : static_cast<size_t>(c.precision);
            std::string masked;
            appendMasked(masked, text != nullptr ? text : "(null)", limit);
            out += platform::formatText((c.spec + "s").c_str(), masked.c_str());
            return;
        }
        case 'c':
            out += platform::formatText((c.spec + 'c').c_str(), va_arg(args.list, int));
            return;
        case 'p':
            out += platform::formatText((c.spec + 'p').c_str(), va_arg(args.list, void*));
            return;
        case 'd':
        case 'i':
        case 'u':
        case 'o':
        case 'x':
        case 'X':
            out += formatNumber(c, args);
            return;
        default:  // not a conversion this format uses; shown as it stands
            out += c.spec + c.length + c.type;
    }
}

}  // namespace

std::string formatLogText(const char* format, va_list list) {
    Arguments args;
    va_copy(args.list, list);
    std::string out;
    while (*format != '\0') {
        const char* percent = std::strchr(format, '%');
        if (percent == nullptr) {
            out += format;
            break;
        }
        out.append(format, static_cast<size_t>(percent - format));
        Conversion conversion;
        format = readConversion(percent + 1, args, conversion);
        appendConversion(out, conversion, args);
    }
    va_end(args.list);
    return out;
}
