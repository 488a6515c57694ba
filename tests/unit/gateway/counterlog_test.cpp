/*
 * Exercises a 32-bit counter kept in mid.dat and the log writer, both through files in the
 * fixture's directory. The counter tests load the file into midCounter, take values with nextMid,
 * save, and compare the raw bytes. The log tests read back gate.log, or the captured error stream
 * when the file name is empty or the file cannot take the line.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "converter_fixture.h"

namespace {

using CounterTest = ConverterTest;

TEST_F(CounterTest, StartsAtZeroWithoutFileAndSavesTheValuesTaken) {
    loadMidCounter();
    EXPECT_EQ(nextMid(), 0u);
    EXPECT_EQ(nextMid(), 1u);
    EXPECT_EQ(nextMid(), 2u);
    saveMidCounter();
    // The file holds the next value to hand out, not the last one used. The explicit length is
    // needed because a plain literal would end at its first NUL.
    EXPECT_EQ(readFile("mid.dat"), std::string("\x03\0\0\0", 4));
}

TEST_F(CounterTest, ReadsAndWritesLittleEndian) {
    const struct {
        std::string contents;
        uint32_t value;
    } cases[] = {
        {std::string("\x10\0\0\0", 4), 16},
        {"\x78\x56\x34\x12", 0x12345678},
        {"\xFF\xFF\xFF\xFF", 0xFFFFFFFF},
        {"\x01\x02", 0x0201},  // missing high bytes count as 0
        {"", 0},
        {"\x01\x02\x03\x04\x05\x06", 0x04030201},  // bytes behind the fourth are not part of it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        writeFile("mid.dat", c.contents);
        // No case expects 77, so a load that leaves the counter untouched is noticed, for the
        // empty file too.
        midCounter.value = 77;
        loadMidCounter();
        EXPECT_EQ(midCounter.value, c.value);
    }
    writeFile("mid.dat", std::string("\x10\0\0\0", 4));
    loadMidCounter();
    EXPECT_EQ(nextMid(), 16u);
    EXPECT_EQ(nextMid(), 17u);
    saveMidCounter();
    EXPECT_EQ(readFile("mid.dat"), std::string("\x12\0\0\0", 4));
    // Four different bytes show a wrong byte order at once.
    midCounter.value = 0xA1B2C3D4;
    saveMidCounter();
    EXPECT_EQ(readFile("mid.dat"), "\xD4\xC3\xB2\xA1");
}

TEST_F(CounterTest, WrapsAroundAfterTheLargestValue) {
    writeFile("mid.dat", "\xFF\xFF\xFF\xFF");
    loadMidCounter();
    EXPECT_EQ(nextMid(), 4294967295u);
    EXPECT_EQ(nextMid(), 0u);
    EXPECT_EQ(nextMid(), 1u);
    saveMidCounter();
    EXPECT_EQ(readFile("mid.dat"), std::string("\x02\0\0\0", 4));
}

TEST_F(CounterTest, FindsAndReplacesTheFileInAnyLetterCase) {
    writeFile("MID.DAT", std::string("\x05\0\0\0", 4));
    loadMidCounter();
    EXPECT_EQ(nextMid(), 5u);
    saveMidCounter();
    EXPECT_EQ(readFile("MID.DAT"), std::string("\x06\0\0\0", 4));
    EXPECT_FALSE(exists("mid.dat"));
}

TEST_F(CounterTest, ReportsAFailedSaveOnTheConsole) {
    // A directory in the file's place makes the save fail even for root, whom permission bits
    // would not stop.
    ASSERT_EQ(mkdir(path("mid.dat").c_str(), 0755), 0);
    midCounter.value = 9;
    const std::string err = captureErr([] { saveMidCounter(); });
    EXPECT_EQ(logTexts(err),
              std::vector<std::string>{"MID Counter konnte nicht gespeichert werden!"});
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u);  // no temporary file left behind
}

// The prefix a log line written at `time` gets, computed from UTC and a fixed offset.
std::string prefixAt(time_t time, int offsetHours) {
    // Shifting the seconds and formatting them as UTC keeps this independent of TZ, which the test
    // changes. Time 0 with offset 3 gives "01.01, 03:00: ".
    time += offsetHours * 3600;
    std::tm t{};
    gmtime_r(&time, &t);
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d, %02d:%02d: ", t.tm_mday, t.tm_mon + 1, t.tm_hour,
                  t.tm_min);
    return text;
}

using LogTest = ConverterTest;

TEST_F(LogTest, PrefixesLocalDayMonthHourAndMinute) {
    // POSIX counts offsets west of Greenwich as positive, so "-3" here matches +3 in prefixAt.
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
    tzset();
    // The minute may change during the call, so the line may match the clock before or after it.
    const time_t before = time(nullptr);
    logMessage("gate.log", "Test");
    const time_t after = time(nullptr);
    const std::string line = readFile("gate.log");
    EXPECT_TRUE(line == prefixAt(before, 3) + "Test\r\n" || line == prefixAt(after, 3) + "Test\r\n")
        << line;
}

TEST_F(LogTest, AppendsCrLfLinesToTheFile) {
    writeFile("gate.log", "alt\r\n");
    logMessage("gate.log", "Datei %s nicht gefunden!", "PUFFER");
    // The name in capitals reaches the same file. The line feed inside the text becomes CR LF, and
    // the second half gets no prefix.
    logMessage("GATE.LOG", "zwei\nZeilen %d %u %lu %02u %08lx", -1, 2u, 3ul, 4u, 0xABCul);
    const std::string contents = readFile("gate.log");
    // "alt\r\n" takes five characters, a prefix such as "01.01, 00:00: " fourteen.
    const std::string prefix = contents.substr(5, 14);
    EXPECT_EQ(contents, "alt\r\n" + prefix + "Datei PUFFER nicht gefunden!\r\n" + prefix +
                            "zwei\r\nZeilen -1 2 3 04 00000abc\r\n");
    EXPECT_EQ(logTexts(prefix + "x").front(), "x");  // a well-formed prefix
    EXPECT_FALSE(exists("GATE.LOG"));
}

TEST_F(LogTest, WritesToTheConsoleWithoutOrWithAnUnusableFile) {
    std::string err = captureErr([] { logMessage("", "Meldung %s", "eins"); });
    EXPECT_EQ(logTexts(err), std::vector<std::string>{"Meldung eins"});
    EXPECT_EQ(err.find('\r'), std::string::npos);
    err = captureErr([] { logMessage("fehlt/verz/gate.log", "zwei\nZeilen"); });
    EXPECT_EQ(err.substr(14), "zwei\nZeilen\n");
    EXPECT_FALSE(exists("fehlt"));
}

// A full disk: the file opens, but the line does not fit. It must not be lost.
TEST_F(LogTest, ALineTheFileCannotTakeGoesToTheConsole) {
    const std::string err =
        captureErr([] { logMessage("/dev/full", "Fehler beim Schreiben von %s!", "x.pkt"); });
    EXPECT_EQ(logTexts(err), std::vector<std::string>{"Fehler beim Schreiben von x.pkt!"});
}

}  // namespace
