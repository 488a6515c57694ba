#include "platform/buffered_file.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>

#include "scratch_dir.h"

namespace {

using BufferedFileTest = ScratchDir;

TEST_F(BufferedFileTest, ReadsBytesAcrossBufferBoundaries) {
    std::string contents;
    for (size_t i = 0; i < platform::InputFile::BufferSize * 2 + 10; ++i) {
        contents += static_cast<char>(i * 7);
    }
    writeFile("buffer", contents);
    platform::InputFile in;
    ASSERT_TRUE(in.open(path("buffer")));
    EXPECT_EQ(in.size(), contents.size());
    std::string read;
    for (int c = in.getByte(); c >= 0; c = in.getByte()) {
        read += static_cast<char>(c);
    }
    EXPECT_EQ(read, contents);
    EXPECT_EQ(in.getByte(), -1);
}

TEST_F(BufferedFileTest, SeeksBackAndForwardInsideAndOutsideTheBuffer) {
    std::string contents(platform::InputFile::BufferSize * 3, 'x');
    for (size_t i = 0; i < contents.size(); i += 1000) {
        contents[i] = static_cast<char>('a' + (i / 1000) % 26);
    }
    writeFile("buffer", contents);
    platform::InputFile in;
    ASSERT_TRUE(in.open(path("buffer")));
    struct Step {
        int64_t delta;
        bool moves;
        uint64_t expected;
    } steps[] = {{5000, true, 5000},
                 {-5000, true, 0},
                 {300000, true, 300000},
                 {-299000, true, 1000},
                 {-1001, false, 1000}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.delta);
        EXPECT_EQ(in.seekRelative(step.delta), step.moves);
        EXPECT_EQ(in.position(), step.expected);
        EXPECT_EQ(in.getByte(), static_cast<unsigned char>(contents[step.expected]));
        ASSERT_TRUE(in.seekRelative(-1));
    }
}

TEST_F(BufferedFileTest, SeekingPastTheEndMeetsEndOfFile) {
    writeFile("short", "abc");
    platform::InputFile in;
    ASSERT_TRUE(in.open(path("short")));
    EXPECT_TRUE(in.seekRelative(1000000));
    EXPECT_EQ(in.getByte(), -1);
    EXPECT_TRUE(in.buffered().empty());
    char block[4];
    EXPECT_EQ(in.read(block, 4), 0u);
    EXPECT_TRUE(in.seekRelative(-1000000));
    EXPECT_EQ(in.read(block, 4), 3u);
}

TEST_F(BufferedFileTest, WritesSmallAndLargeBlocksInOrder) {
    platform::OutputFile out(platform::createExclusive(path("packet")));
    std::string expected;
    for (int i = 0; i < 2000; ++i) {
        std::string piece(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
        out.write(piece);
        out.put('\n');
        expected += piece + '\n';
    }
    std::string large(platform::OutputFile::BufferSize * 2, 'L');
    out.write(large);
    expected += large;
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readFile("packet"), expected);
}

TEST_F(BufferedFileTest, ReservedRoomKeepsItsPlaceAmongWrites) {
    constexpr size_t Size = platform::OutputFile::BufferSize;
    platform::OutputFile out(platform::createExclusive(path("packet")));
    std::string expected;
    // Room that no longer fits behind the buffered bytes makes the buffer go out first.
    const size_t rooms[] = {10, Size - 20, 100, Size, 1, 0, Size};
    for (size_t i = 0; i < std::size(rooms); ++i) {
        SCOPED_TRACE(i);
        out.write("<");
        char* room = out.reserve(rooms[i]);
        const size_t used = rooms[i] / 2;
        std::fill_n(room, used, static_cast<char>('a' + i));
        out.commit(used);
        out.put('>');
        expected += '<';
        expected.append(used, static_cast<char>('a' + i));
        expected += '>';
    }
    ASSERT_TRUE(out.close());
    EXPECT_EQ(readFile("packet"), expected);
}

TEST_F(BufferedFileTest, WriteFailureIsRememberedAndReportedAtClose) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    platform::OutputFile out(platform::createExclusive(path("packet")));
    out.write(std::string(3000, 'x'));
    bool closed = out.close();
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(out.failed());
}

TEST_F(BufferedFileTest, DirectoriesAreNoFilesToRead) {
    std::filesystem::create_directory(path("SPOOL"));
    platform::InputFile in;
    EXPECT_FALSE(in.open(path("spool")));
    EXPECT_FALSE(in.isOpen());
}

TEST(BufferedFileNoFile, UnopenedFilesFailQuietly) {
    platform::InputFile in;
    EXPECT_EQ(in.getByte(), -1);
    platform::OutputFile out;
    out.put('x');
    EXPECT_TRUE(out.failed());
    EXPECT_FALSE(out.close());
    platform::OutputFile unopened;
    char* room = unopened.reserve(platform::OutputFile::BufferSize);
    ASSERT_NE(room, nullptr);
    room[platform::OutputFile::BufferSize - 1] = 'x';
    unopened.commit(platform::OutputFile::BufferSize);
    unopened.reserve(10);
    EXPECT_TRUE(unopened.failed());
    EXPECT_FALSE(unopened.close());
}

// Only plain files are read: opening a FIFO must not wait for a writer, and a device must not
// be read from (a link to /dev/zero would never end).
TEST_F(BufferedFileTest, OpensOnlyPlainFiles) {
    writeFile("plain", "abc");
    std::filesystem::create_directory(path("directory"));
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", path("zero"));
    std::filesystem::create_symlink(path("plain"), path("link"));
    const struct {
        std::string name;
        bool opens;
    } cases[] = {
        {path("plain"), true},    {path("link"), true},  {path("directory"), false},
        {path("fifo"), false},    {path("zero"), false}, {"/dev/null", false},
        {path("missing"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::InputFile in;
        EXPECT_EQ(in.open(c.name), c.opens);
        EXPECT_EQ(in.isOpen(), c.opens);
    }
    // A FIFO that a writer holds open is refused as well.
    const int writer = ::open(path("fifo").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    platform::InputFile in;
    EXPECT_FALSE(in.open(path("fifo")));
    ::close(writer);
}

}  // namespace
