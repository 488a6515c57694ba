// Code page 437 console output.
#include "platform/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"
#include "platform/text_format.h"

namespace platform {
namespace {

bool keepsMeaning(unsigned char byte) {
    return byte == '\n' || byte == '\r' || byte == '\t';
}

bool isControl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F;
}

// Runs setlocale twice, first to adopt the environment's locale and then to go back, so the
// process-wide locale is briefly changed.
ConsoleEncoding encodingFromLocale() {
    // The locale is only consulted here; the programs themselves run in the "C" locale.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied because the next setlocale call may overwrite the string that the pointer refers to.
    std::string saved = previous != nullptr ? previous : "C";
    ConsoleEncoding result = ConsoleEncoding::Bytes;
    // nl_langinfo answers for the locale in force, so it must be asked before the restore below; a
    // locale that cannot be set leaves Bytes.
    if (std::setlocale(LC_ALL, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) {
        result = ConsoleEncoding::Utf8;
    }
    std::setlocale(LC_ALL, saved.c_str());
    return result;
}

ConsoleEncoding& chosenEncoding() {
    // Initialised on the first call, even one from setConsoleEncoding, whose value then replaces
    // the detected one.
    static ConsoleEncoding encoding = encodingFromLocale();
    return encoding;
}

FILE* streamFile(ConsoleStream stream) {
    return stream == ConsoleStream::Out ? stdout : stderr;
}

}  // namespace

ConsoleEncoding consoleEncoding() {
    return chosenEncoding();
}

void setConsoleEncoding(ConsoleEncoding encoding) {
    chosenEncoding() = encoding;
}

std::string encodeForConsole(std::string_view cp437, ConsoleEncoding encoding) {
    std::string out;
    out.reserve(cp437.size() + cp437.size() / 2);
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        if (keepsMeaning(byte) || (byte >= 0x20 && byte < 0x7F)) {
            out += c;
        } else if (encoding == ConsoleEncoding::Utf8) {
            // One byte may become several: 0x01 is U+263A, appended as E2 98 BA.
            appendUtf8(out, cp437ToUnicode(byte));
        } else {
            // Bytes from 0x80 up pass unchanged, while 0x1B becomes '?'.
            out += isControl(byte) ? '?' : c;
        }
    }
    return out;
}

void writeConsole(ConsoleStream stream, std::string_view cp437) {
    const std::string bytes = encodeForConsole(cp437, consoleEncoding());
    FILE* file = streamFile(stream);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fflush(file);
}

void printConsole(ConsoleStream stream, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // Formatting comes before encoding, so control bytes brought in by arguments are replaced too.
    const std::string text = formatTextV(format, args);
    va_end(args);
    writeConsole(stream, text);
}

bool isTerminal(ConsoleStream stream) {
    return ::isatty(fileno(streamFile(stream))) == 1;
}

void clearScreen(ConsoleStream stream) {
    if (isTerminal(stream)) {
        // Bypasses writeConsole, which would replace the ESC bytes and break the sequences.
        std::fputs("\x1b[H\x1b[2J", streamFile(stream));
        std::fflush(streamFile(stream));
    }
}

}  // namespace platform
