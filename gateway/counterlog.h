// The message-id counter kept in mid.dat, and the converter's time-stamped log.
#pragma once

#include <cstdint>
#include <string_view>

struct MidCounter {
    uint32_t value = 0;
};

extern MidCounter midCounter;

// Reads mid.dat from the current directory; a missing or short file is no error: the bytes it
// lacks count as 0.
void loadMidCounter();
// The current counter value; the counter then grows by one, modulo 2^32.
uint32_t nextMid();
// Writes mid.dat atomically. A failure is reported on the console ("MID Counter konnte nicht
// gespeichert werden!") and changes nothing else: the old mid.dat stays.
void saveMidCounter();

// Writes one log line "DD.MM, hh:mm: " + formatted text + line end; the control bytes of the
// texts that %s inserts are written as '?' (formatLogText). With a non-empty file name
// the line is appended to that file with CR LF line ends (also for line feeds inside the text);
// with an empty name, or when the file cannot be opened, written or closed, it goes to the
// console's error output.
void logMessage(std::string_view logFile, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// The formatted text of a log line as logMessage makes it, for a line that is logged later;
// logEntry then writes it as logMessage does.
std::string formatLogEntry(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logEntry(std::string_view logFile, const std::string& entry);
