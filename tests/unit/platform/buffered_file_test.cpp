/*
 * Tests reading and writing through a buffer with real files in a scratch directory. Reading tests
 * walk byte by byte across buffer edges, seek, and try paths that must not open. Writing tests
 * build an expected string beside the calls, close the file and only then read it back, since
 * bytes may sit in the buffer until close. A process-wide file size limit makes real writes fail,
 * to check that an error on either thread reaches flush(), close() and failed().
 */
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
        // Stepping by 7 runs through all 256 byte values, so 0xFF occurs too; it must come back as
        // 255, because a -1 would end the read loop early.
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
        // Each thousandth byte is a letter among x's, so a position wrong by one shows up: offset
        // 5000 holds 'f', 300000 holds 'o' (300 % 26 is 14) and 1000 holds 'b'.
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
    // The deltas add up from step to step: 0, 5000, 0, 300000, 1000. The last would lead to -1, so
    // it is refused and the position stays at 1000.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.delta);
        EXPECT_EQ(in.seekRelative(step.delta), step.moves);
        EXPECT_EQ(in.position(), step.expected);
        EXPECT_EQ(in.getByte(), static_cast<unsigned char>(contents[step.expected]));
        // Takes back the byte just read, so that the next delta starts from the expected position.
        ASSERT_TRUE(in.seekRelative(-1));
    }
}

TEST_F(BufferedFileTest, SeekingPastTheEndMeetsEndOfFile) {
    writeFile("short", "abc");
    platform::InputFile in;
    ASSERT_TRUE(in.open(path("short")));
    // A seek beyond the end succeeds and the position counts from there: reads give nothing, and
    // going back by the same amount lands on offset 0, where a read of 4 bytes gets the 3 that
    // exist.
    EXPECT_TRUE(in.seekRelative(1000000));
    EXPECT_EQ(in.getByte(), -1);
    EXPECT_TRUE(in.buffered().empty());
    char block[4];
    EXPECT_EQ(in.read(block, 4), 0u);
    EXPECT_TRUE(in.seekRelative(-1000000));
    EXPECT_EQ(in.read(block, 4), 3u);
}

using Writing = platform::OutputFile::Writing;
constexpr Writing BothWritings[] = {Writing::OnCallersThread, Writing::Behind};

TEST_F(BufferedFileTest, WritesSmallAndLargeBlocksInOrder) {
    for (Writing writing : BothWritings) {
        SCOPED_TRACE(static_cast<int>(writing));
        platform::OutputFile out(platform::createTruncated(path("packet")), writing);
        std::string expected;
        for (int i = 0; i < 8000; ++i) {
            // Lengths run from 0 to 299, so empty writes are covered as well.
            std::string piece(static_cast<size_t>(i % 300), static_cast<char>('a' + i % 26));
            out.write(piece);
            out.put('\n');
            expected += piece + '\n';
            // Large pieces among the small ones, starting anywhere in the buffer.
            if (i % 2500 == 7) {
                std::string large(platform::OutputFile::BufferSize * 2 + 3, 'L');
                // The 'M' sits at a different index in each large piece (7, 2507, 5007, 7507), so
                // swapped or shifted pieces don't compare equal.
                large[static_cast<size_t>(i)] = 'M';
                out.write(large);
                expected += large;
            }
        }
        ASSERT_TRUE(out.close());
        EXPECT_FALSE(out.failed());
        EXPECT_EQ(readFile("packet"), expected);
    }
}

TEST_F(BufferedFileTest, ReservedRoomKeepsItsPlaceAmongWrites) {
    constexpr size_t Size = platform::OutputFile::BufferSize;
    for (Writing writing : BothWritings) {
        SCOPED_TRACE(static_cast<int>(writing));
        platform::OutputFile out(platform::createTruncated(path("packet")), writing);
        std::string expected;
        // Room that no longer fits behind the buffered bytes makes the buffer go out first.
        const size_t rooms[] = {10, Size - 20, 100, Size, 1, 0, Size, Size, Size / 2, Size};
        for (size_t i = 0; i < std::size(rooms); ++i) {
            SCOPED_TRACE(i);
            out.write("<");
            char* room = out.reserve(rooms[i]);
            // Half the room is used, and none of it for rooms of 1 and 0. The '>' must follow the
            // committed bytes directly: a room of 10 gives "<aaaaa>".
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
}

// Sets a file size limit for the life of the object, so that writes past it fail (EFBIG).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
        // The destructor restores the limit but not the signal's handling.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
        // limit again without privileges.
        limit.rlim_cur = bytes;
        set_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }
    bool set() const { return set_; }

private:
    rlimit saved_;
    bool set_ = false;
};

TEST_F(BufferedFileTest, WriteFailureIsRememberedAndReportedAtClose) {
    bool closed = true;
    platform::OutputFile out(platform::createExclusive(path("packet")));
    {
        // The limit holds for the whole process, so the inner block ends it before the results are
        // checked.
        FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.set());
        out.write(std::string(3000, 'x'));
        closed = out.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_TRUE(out.failed());
}

// A buffer that fails while the background thread writes it is never lost: flush() and close()
// answer false, and failed() tells it at the latest after them.
TEST_F(BufferedFileTest, FailedWriteBehindIsReportedByFlushCloseAndFailed) {
    constexpr size_t Size = platform::OutputFile::BufferSize;
    // The first full buffer fits under the limit and the second crosses it. In the first case the
    // second buffer holds Size / 2 + 10 bytes, 10 too many, and goes out only at close.
    FileSizeLimit limit(Size + Size / 2);
    ASSERT_TRUE(limit.set());
    const struct {
        const char* name;
        size_t written;  // fills the first buffer and needs more
        bool onePiece;
        bool flushFirst;
    } cases[] = {
        {"the last buffer fails at close", Size + Size / 2 + 10, false, false},
        {"a middle buffer fails, more follow", Size * 4, false, false},
        {"flush reports it", Size * 2 + 1, false, true},
        {"one large piece", Size * 3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::OutputFile out(platform::createTruncated(path("packet")), Writing::Behind);
        if (c.onePiece) {
            out.write(std::string(c.written, 'x'));
        } else {
            for (size_t i = 0; i < c.written; i += 100) {
                // The last piece is cut to what is left, so that exactly c.written bytes are
                // written.
                out.write(std::string(std::min<size_t>(100, c.written - i), 'x'));
            }
        }
        if (c.flushFirst) {
            EXPECT_FALSE(out.flush());
            EXPECT_TRUE(out.failed());
        }
        // close() must answer false even when flush() has already reported the failure.
        EXPECT_FALSE(out.close());
        EXPECT_TRUE(out.failed());
    }
}

// The background thread belongs to the file's value: it moves with it, and a file replaced by
// assignment finishes the buffer in flight and drops the rest, as a file never closed.
TEST_F(BufferedFileTest, WritingBehindSurvivesMoves) {
    constexpr size_t Size = platform::OutputFile::BufferSize;
    const std::string first(Size + 10, 'a');
    const std::string second(Size * 2, 'b');
    platform::OutputFile out(platform::createExclusive(path("moved")), Writing::Behind);
    // Size + 10 bytes fill one buffer and leave 10 in the next, so the move has to carry over both
    // a buffer handed to the thread and a part-filled one.
    out.write(first);
    platform::OutputFile moved(std::move(out));
    moved.write(second);
    platform::OutputFile assigned;
    assigned = std::move(moved);
    assigned.put('c');
    EXPECT_FALSE(moved.isOpen());
    ASSERT_TRUE(assigned.close());
    EXPECT_EQ(readFile("moved"), first + second + 'c');

    platform::OutputFile replaced(platform::createExclusive(path("replaced")), Writing::Behind);
    replaced.write(first);
    replaced = platform::OutputFile();
    EXPECT_FALSE(replaced.isOpen());
    // The full buffer reached the file, while the 10 bytes behind it were dropped.
    EXPECT_EQ(readFile("replaced"), first.substr(0, Size));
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
    // Touches the last byte of the room: even without a file, reserve() must give memory for the
    // full size asked, so callers can fill it before they learn of the failure.
    room[platform::OutputFile::BufferSize - 1] = 'x';
    unopened.commit(platform::OutputFile::BufferSize);
    // The committed bytes fill the buffer, so asking for more room forces them out, which cannot
    // work without a file.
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
    // The target of a link decides, not the link itself: the one to the plain file opens and the
    // one to /dev/zero doesn't.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::InputFile in;
        EXPECT_EQ(in.open(c.name), c.opens);
        EXPECT_EQ(in.isOpen(), c.opens);
    }
    // A FIFO that a writer holds open is refused as well.
    const int writer = ::open(path("fifo").c_str(), O_RDWR);
    // Opened with O_RDWR, the FIFO has both its ends in this one descriptor, so on Linux the open
    // does not wait for a partner.
    ASSERT_GE(writer, 0);
    platform::InputFile in;
    EXPECT_FALSE(in.open(path("fifo")));
    ::close(writer);
}

}  // namespace
