// The message-id counter in mid.dat and the time-stamped log lines.
#include "gateway/counterlog.h"

#include <cstdarg>
#include <string>

#include "gateway/log_format.h"
#include "platform/buffered_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/file.h"
#include "platform/text_format.h"

MidCounter midCounter;

namespace {

constexpr const char* CounterFile = "mid.dat";
constexpr size_t CounterSize = 4;

// "DD.MM, hh:mm: " of the local time.
std::string logPrefix() {
    const std::tm now = platform::toLocalTime(platform::currentTime());
    return platform::formatText("%02u.%02u, %02u:%02u: ", static_cast<unsigned>(now.tm_mday),
                                static_cast<unsigned>(now.tm_mon + 1),
                                static_cast<unsigned>(now.tm_hour),
                                static_cast<unsigned>(now.tm_min));
}

// The log file is a DOS text file: every line ends with CR LF.
std::string withCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

// Appends the line to the log file, opened for this line only so that it is never held open;
// false when it could not be opened, written or closed (a full disk, for instance).
bool appendToLogFile(std::string_view logFile, const std::string& line) {
    platform::FileHandle file = platform::openForAppend(logFile);
    if (!file.isOpen()) {
        return false;
    }
    const std::string text = withCrLf(line);
    const bool written = platform::writeAll(file.fd(), text.data(), text.size());
    return file.close() && written;
}

}  // namespace

void loadMidCounter() {
    midCounter.value = 0;
    platform::InputFile file;
    if (!file.open(CounterFile)) {
        return;
    }
    // Little-endian; the bytes a short file lacks count as 0.
    unsigned char bytes[CounterSize] = {};
    (void)file.read(reinterpret_cast<char*>(bytes), CounterSize);  // short: the rest stays 0
    for (size_t i = 0; i < CounterSize; ++i) {
        midCounter.value |= static_cast<uint32_t>(bytes[i]) << (8 * i);
    }
}

uint32_t nextMid() {
    return midCounter.value++;
}

void saveMidCounter() {
    std::string bytes(CounterSize, '\0');
    for (size_t i = 0; i < CounterSize; ++i) {
        bytes[i] = static_cast<char>((midCounter.value >> (8 * i)) & 0xFF);
    }
    if (!platform::replaceFileAtomically(CounterFile, bytes)) {
        logMessage("", "MID Counter konnte nicht gespeichert werden!");
    }
}

void logEntry(std::string_view logFile, const std::string& entry) {
    const std::string line = logPrefix() + entry + "\n";
    if (logFile.empty() || !appendToLogFile(logFile, line)) {
        platform::writeConsole(platform::ConsoleStream::Err, line);
    }
}

std::string formatLogEntry(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string entry = formatLogText(format, args);
    va_end(args);
    return entry;
}

void logMessage(std::string_view logFile, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string entry = formatLogText(format, args);
    va_end(args);
    logEntry(logFile, entry);
}
