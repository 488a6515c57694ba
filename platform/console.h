// Console output of code page 437 text: converted to UTF-8 when the locale's character set is
// UTF-8, written as bytes otherwise, and never letting a control byte reach the terminal raw.
#pragma once

#include <string>
#include <string_view>

namespace platform {

enum class ConsoleStream { Out, Err };

// How console text is encoded: decided once from the locale, or set by tests.
enum class ConsoleEncoding { Utf8, Bytes };
ConsoleEncoding consoleEncoding();
void setConsoleEncoding(ConsoleEncoding encoding);

// The bytes that reach the terminal for a code page 437 text. LF, CR and TAB keep their meaning;
// every other control byte (00 to 1F, 7F) becomes its code page 437 glyph in UTF-8 and '?' as
// bytes.
std::string encodeForConsole(std::string_view cp437, ConsoleEncoding encoding);

// Writes code page 437 text to the stream and flushes it.
void writeConsole(ConsoleStream stream, std::string_view cp437);
// printf-style formatting into writeConsole.
void printConsole(ConsoleStream stream, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// True when the stream is a terminal.
bool isTerminal(ConsoleStream stream);
// Clears the screen and homes the cursor, only when the stream is a terminal.
void clearScreen(ConsoleStream stream);

}  // namespace platform
