/*
 * Checks the lock a run holds on orlivan.lck and the removal of temporary files left behind by
 * earlier runs. The handle returned by holdRunLock carries the lock; if the lock file cannot be
 * opened, the handle is closed and a warning is logged. removeStaleFiles picks files by name:
 * eight hex digits and the given extension, in any letter case.
 */
#include "gateway/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace {

using RunLockTest = ConverterTest;

// True when another open of the lock file could take the lock now (flock locks of two opens
// exclude each other, also within one process).
bool lockIsFree(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    EXPECT_GE(fd, 0);
    // LOCK_NB makes a held lock fail at once instead of waiting for its holder. Closing the
    // descriptor gives back a lock taken here.
    const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return free;
}

TEST_F(RunLockTest, IsHeldAsLongAsTheHandle) {
    {
        const platform::FileHandle lock = holdRunLock();
        ASSERT_TRUE(lock.isOpen());
        EXPECT_FALSE(lockIsFree(path("orlivan.lck")));
    }
    // Leaving the block destroyed the handle, which alone has to release the lock.
    EXPECT_TRUE(lockIsFree(path("orlivan.lck")));
}

TEST_F(RunLockTest, WithoutALockFileTheRunGoesOnWithAWarning) {
    // The link leads into a folder that does not exist, so the lock file can be neither opened nor
    // created.
    std::filesystem::create_symlink("fehlt/orlivan.lck", path("orlivan.lck"));
    bool open = true;
    const std::string err = captureErr([&] { open = holdRunLock().isOpen(); });
    EXPECT_FALSE(open);
    EXPECT_EQ(logTexts(err),
              std::vector<std::string>{"Warnung: Datei orlivan.lck konnte nicht gesperrt werden!"});
}

TEST_F(RunLockTest, RemovesOnlyTheLeftoversOfKilledRuns) {
    // Creates "out" as well. The name fits the pattern, but a directory must survive.
    std::filesystem::create_directories(path("out/0000002b.tmp"));
    const struct {
        const char* name;
        bool removed;
    } cases[] = {
        {"0000002a.tmp", true},   {"ABCDEF01.TMP", true},  {"abcdef01.Tmp", true},
        {"0000002a.pkt", false},  {"1234567.tmp", false},  {"123456789.tmp", false},
        {"notes.tmp", false},     {"0000002g.tmp", false}, {"0000002a.tmp.bak", false},
        {".0000002a.tmp", false}, {"0000002a_tmp", false},
    };
    for (const auto& c : cases) {
        writeFile(std::string("out/") + c.name, "x");
    }
    removeStaleFiles("out\\", "tmp", "gate.log");
    std::vector<std::string> expectedLog;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exists(std::string("out/") + c.name), !c.removed);
        if (c.removed) {
            expectedLog.push_back(std::string("Alte tempor\x84re Datei out\\") + c.name +
                                  " gel\x94scht.");
        }
    }
    EXPECT_TRUE(exists("out/0000002b.tmp"));
    // Directories are listed in no fixed order, so both lists are sorted before the comparison.
    std::sort(expectedLog.begin(), expectedLog.end());
    std::vector<std::string> logged;
    for (const std::string& line : logTexts(readFile("gate.log"))) {
        logged.push_back(line.substr(0, line.size() - 1));  // without the CR of the file
    }
    std::sort(logged.begin(), logged.end());
    EXPECT_EQ(logged, expectedLog);
}

}  // namespace
