// Texts taken from mail or from a command line, made safe for the log file.
#pragma once

#include <string>
#include <string_view>

// The text with every control byte (00 to 1F hex and 7F) written as "?", so that no value can
// send a terminal an escape sequence or forge a log line.
std::string logSafe(std::string_view text);
