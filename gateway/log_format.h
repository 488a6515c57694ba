// The text of a log line: printf formatting in which every text that "%s" inserts is made safe
// for the log file.
#pragma once

#include <cstdarg>
#include <string>

// Formats as vsnprintf does, for the conversions d i u o x X c s p and % with their flags,
// widths, precisions and length modifiers. The control bytes (01 to 1F hex and 7F) of every
// text that %s inserts become '?': values from mail, file names and command lines can then
// neither send a terminal an escape sequence when the log is shown nor forge a line of it.
// The format's own line feeds stay.
std::string formatLogText(const char* format, va_list args);
