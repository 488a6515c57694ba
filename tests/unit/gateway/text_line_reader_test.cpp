/*
 * Checks a reader that delivers a text file line by line, each line cut to a limit set at
 * construction. After a successful Open, the caller alternates AtEnd and ReadLine, as readAll
 * does. A read error looks like the end of the file in that loop, so Failed has to be asked
 * afterwards.
 */
#include "gateway/text_line_reader.h"

#include <vector>

#include "scratch_dir.h"

namespace {

using TextLineReaderTest = ScratchDir;

struct ReadCase {
    const char* name;
    std::string contents;
    // Longest line handed out; the rest of a longer one is dropped and does not appear as a
    // further line.
    size_t limit;
    // If true, a Ctrl-Z ends the text even in the middle of a line; if false, it is an ordinary
    // character.
    bool ctrlZEnds;
    std::vector<std::string> lines;
};

// Reads all lines the way a record loop does: while not at the end.
std::vector<std::string> readAll(TextLineReader& reader) {
    std::vector<std::string> lines;
    std::string line;
    // AtEnd must be true right behind the last line end, or "eins\r\nzwei\r\n" would give a third,
    // empty line.
    while (!reader.AtEnd()) {
        reader.ReadLine(line);
        lines.push_back(line);
    }
    return lines;
}

TEST_F(TextLineReaderTest, ReadsLinesCutToTheLimit) {
    // The cases near 80 characters place the CR on both sides of the limit: behind 79 letters it
    // is the 80th character and still removed, behind 80 letters it falls to the cut.
    const ReadCase cases[] = {
        {"crlf", "eins\r\nzwei\r\n", 80, true, {"eins", "zwei"}},
        {"lf", "eins\nzwei\n", 80, true, {"eins", "zwei"}},
        {"no final line end", "eins\r\nzwei", 80, true, {"eins", "zwei"}},
        {"empty lines count", "\r\n\r\nx\r\n", 80, true, {"", "", "x"}},
        {"lone cr stays", "a\rb\r\n", 80, true, {"a\rb"}},
        {"long line",
         std::string(100, 'x') + "\r\nnext\r\n",
         80,
         true,
         {std::string(80, 'x'), "next"}},
        {"cr just past the limit",
         std::string(80, 'y') + "\r\nnext\r\n",
         80,
         true,
         {std::string(80, 'y'), "next"}},
        {"cr at the limit", std::string(79, 'y') + "\r\n", 80, true, {std::string(79, 'y')}},
        {"ctrl-z ends", "eins\r\n\x1Azwei\r\n", 80, true, {"eins"}},
        {"ctrl-z inside a line", "ei\x1Ans\r\nzwei\r\n", 80, true, {"ei"}},
        {"ctrl-z kept", "eins\x1A\r\nzwei\r\n", 80, false, {"eins\x1A", "zwei"}},
        {"empty file", "", 80, true, {}},
        {"cp437 bytes", "gr\x81\xE1\r\n", 255, false, {"gr\x81\xE1"}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("in.txt", c.contents);
        TextLineReader reader(c.limit, c.ctrlZEnds);
        ASSERT_TRUE(reader.Open(path("in.txt")));
        EXPECT_EQ(readAll(reader), c.lines);
        EXPECT_FALSE(reader.Failed());
    }
}

TEST_F(TextLineReaderTest, LinesLongerThanTheBufferAreSkippedWhole) {
    // The remainder is passed over up to the line end, so "next" follows directly.
    // readKeyValueLine differs here and returns long lines in pieces.
    writeFile("in.txt", std::string(10000, 'z') + "\r\nnext");
    TextLineReader reader(255, false);
    ASSERT_TRUE(reader.Open(path("in.txt")));
    EXPECT_EQ(readAll(reader), (std::vector<std::string>{std::string(255, 'z'), "next"}));
}

TEST_F(TextLineReaderTest, ReadingAtTheEndGivesEmptyLines) {
    writeFile("in.txt", "only\r\n");
    TextLineReader reader(80, true);
    ASSERT_TRUE(reader.Open(path("in.txt")));
    std::string line = "stale";
    reader.ReadLine(line);
    EXPECT_EQ(line, "only");
    // A read at the end empties the string, so the previous line is not seen twice, and it does
    // not count as a failure.
    reader.ReadLine(line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(reader.Failed());
}

TEST_F(TextLineReaderTest, MissingFilesAndDirectoriesCannotBeOpened) {
    TextLineReader reader(80, true);
    EXPECT_FALSE(reader.Open(path("missing.txt")));
    std::filesystem::create_directory(path("NAMES.ZER"));
    EXPECT_FALSE(reader.Open(path("NAMES.ZER")));
}

TEST_F(TextLineReaderTest, FindsTheFileWhateverItsLetterCase) {
    writeFile("names.zer", "x\r\n");
    TextLineReader reader(80, true);
    EXPECT_TRUE(reader.Open(path("NAMES.ZER")));
}

TEST_F(TextLineReaderTest, ReadErrorIsToldFromTheEnd) {
    // Reading the start of the own address space fails with an I/O error.
    std::filesystem::create_symlink("/proc/self/mem", path("broken.txt"));
    TextLineReader reader(80, true);
    if (!reader.Open(path("broken.txt"))) {
        GTEST_SKIP() << "/proc/self/mem cannot be opened here";
    }
    std::string line = "stale";
    reader.ReadLine(line);
    EXPECT_EQ(line, "");
    EXPECT_TRUE(reader.AtEnd());
    // This is what tells a read error from an empty file, since AtEnd is true for both.
    EXPECT_TRUE(reader.Failed());
}

}  // namespace
