// Shared set-up of the fuzz harnesses: a scratch directory made current, quiet standard output,
// the converter's globals back at their defaults, small file helpers and the check that stops
// a run with a report when a harness finds an invariant broken.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "converter/zconnect.h"
#include "gateway/config.h"
#include "gateway/counterlog.h"
#include "gateway/lists.h"
#include "platform/buffered_file.h"
#include "platform/console.h"

#ifndef KESTRUNE_SOURCE_DIR
#error "KESTRUNE_SOURCE_DIR must name the source tree"
#endif

// Reports a broken invariant where the sanitizers report (the error output, or the copy of it
// that libFuzzer keeps with -close_fd_mask=2) and aborts, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition, ...)                                                                 \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            char fuzzMessage[512];                                                                 \
            int fuzzUsed =                                                                         \
                std::snprintf(fuzzMessage, sizeof fuzzMessage,                                     \
                              "FUZZ_CHECK failed: %s (%s:%d): ", #condition, __FILE__, __LINE__);  \
            if (fuzzUsed > 0 && static_cast<size_t>(fuzzUsed) < sizeof fuzzMessage) {              \
                std::snprintf(fuzzMessage + fuzzUsed, sizeof fuzzMessage - fuzzUsed, __VA_ARGS__); \
            }                                                                                      \
            __sanitizer_report_error_summary(fuzzMessage);                                         \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzz {

inline std::string_view asText(const uint8_t* data, size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

inline std::string readFile(const std::string& path) {
    std::string contents;
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return contents;
    }
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) {
            break;
        }
        contents.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return contents;
}

inline void writeFile(const std::string& path, std::string_view contents) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    FUZZ_CHECK(fd >= 0, "cannot create %s", path.c_str());
    size_t written = 0;
    while (written < contents.size()) {
        const ssize_t put = ::write(fd, contents.data() + written, contents.size() - written);
        FUZZ_CHECK(put > 0, "cannot write %s", path.c_str());
        written += static_cast<size_t>(put);
    }
    ::close(fd);
}

// A file of the source tree, such as a fixture.
inline std::string readSourceFile(const std::string& relative) {
    const std::string path = std::string(KESTRUNE_SOURCE_DIR) + "/" + relative;
    std::string contents = readFile(path);
    FUZZ_CHECK(!contents.empty(), "missing source file %s", path.c_str());
    return contents;
}

// The names in a directory, without "." and "..".
inline std::vector<std::string> directoryEntries(const std::string& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Removes the files in a directory, leaving the directory.
inline void removeDirectoryEntries(const std::string& path) {
    for (const std::string& name : directoryEntries(path)) {
        ::unlink((path + "/" + name).c_str());
    }
}

inline std::string& scratchDirectory() {
    static std::string path;
    return path;
}

inline void removeScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(scratchDirectory(), error);
}

// Makes a fresh directory (in memory where the system offers /dev/shm) the current directory
// for the rest of the process, removed at exit.
inline void enterScratchDirectory() {
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/kestrune-fuzz.XXXXXX";
    FUZZ_CHECK(::mkdtemp(pattern.data()) != nullptr, "cannot make a scratch directory");
    scratchDirectory() = pattern;
    FUZZ_CHECK(::chdir(pattern.c_str()) == 0, "cannot enter %s", pattern.c_str());
    std::atexit(removeScratchDirectory);
}

// The console output of the product (banner, progress bar, listing) goes to /dev/null; libFuzzer
// and the sanitizers report on the error output.
inline void silenceStandardOutput() {
    const int null = ::open("/dev/null", O_WRONLY);
    FUZZ_CHECK(null >= 0, "cannot open /dev/null");
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
}

// A fixed local time zone with daylight saving time, as the gateways had.
inline void useGermanTime() {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
}

inline void commonSetUp() {
    enterScratchDirectory();
    silenceStandardOutput();
    useGermanTime();
    platform::setConsoleEncoding(platform::ConsoleEncoding::Bytes);
}

inline void resetConverterState() {
    gatewayConfig = GatewayConfig{};
    areaTable.clear();
    userTable.clear();
    boxRemapTable.clear();
    midCounter = MidCounter{};
}

// Runs a converter's main `run` as `program input -cconfigName` on fresh globals; returns its
// exit code.
inline int runWithConfig(int (*run)(int, const char* const*), const char* program,
                         const char* input, const char* configName) {
    resetConverterState();
    const std::string option = std::string("-c") + configName;
    const char* const argv[] = {program, input, option.c_str()};
    return run(3, argv);
}

// The two configurations of the whole-run harnesses: the test gateway's, and the same with
// the harness's own settings added behind.
constexpr const char* ConfigNames[] = {"kestrune.cfg", "variant.cfg"};

// Writes the test gateway's configuration (plain and with `variantSettings` added), its area and
// user lists, and makes the directories that its runs write to.
inline void writeTestGateway(const char* variantSettings) {
    const std::string config = readSourceFile("tests/fixtures/gateway/KESTRUNE.CFG");
    writeFile(ConfigNames[0], config);
    writeFile(ConfigNames[1], config + "\r\n" + variantSettings);
    writeFile("areas.txt", readSourceFile("tests/fixtures/gateway/AREAS.TXT"));
    writeFile("user.txt", readSourceFile("tests/fixtures/gateway/USER.TXT"));
    FUZZ_CHECK(::mkdir("zcout", 0755) == 0 && ::mkdir("fidoout", 0755) == 0,
               "cannot make the gateway directories");
}

// Reads a ZConnect buffer message by message: each one complete, its LEN ending it within the
// file, and the last one ending exactly at the end of the file. `checkHeader` sees each header.
template <typename CheckHeader>
void checkZcBuffer(platform::InputFile& buffer, CheckHeader checkHeader) {
    const uint64_t size = buffer.size();
    for (;;) {
        ZcHeader header;
        const HeaderResult result = readZcHeader(buffer, header);
        FUZZ_CHECK(result != HeaderResult::BufferDamaged, "damaged message at %llu",
                   static_cast<unsigned long long>(buffer.position()));
        if (result == HeaderResult::EndOfBuffer) {
            FUZZ_CHECK(buffer.position() == size, "the buffer ends inside a message");
            return;
        }
        checkHeader(header);
        FUZZ_CHECK(buffer.position() + header.len <= size, "LEN %u beyond the file", header.len);
        FUZZ_CHECK(buffer.seekRelative(header.len), "no seek past LEN %u", header.len);
    }
}

}  // namespace fuzz
