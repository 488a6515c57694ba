// The message-id counter kept in mid.dat, and the converter's time-stamped log.
#pragma once

#include <cstdint>
#include <string_view>

struct MidCounter {
    uint32_t value = 0;
};

extern MidCounter midCounter;

// Reads mid.dat from the current directory; a missing or short file is no error. Always true.
bool loadMidCounter();
// The current counter value; the counter then grows by one, modulo 2^32.
uint32_t nextMid();
// Writes mid.dat atomically; on failure the message is logged to the console and false returned.
bool saveMidCounter();

// Writes one log line "DD.MM, hh:mm: " + formatted text + line end. With a non-empty file name
// the line is appended to that file with CR LF line ends (also for line feeds inside the text);
// with an empty name, or when the file cannot be opened, it goes to the console's error output.
void logMessage(std::string_view logFile, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
