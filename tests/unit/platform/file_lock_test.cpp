/*
 * Checks an exclusive file lock between real processes. A forked child takes the lock and answers
 * through a pipe, so the parent goes on only once the lock is known to be held. The parent then
 * asks for the same lock, and the marker file `released` tells whether it waited for the child to
 * finish or got the lock from a child that was killed.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/file.h"
#include "scratch_dir.h"

namespace {

using FileLockTest = ScratchDir;

// A child process that takes the lock, tells the parent through the pipe, and then either waits
// `holdMilliseconds` and writes the file "released" before it ends, or (with 0) waits forever.
pid_t startHolder(const std::string& lockPath, const std::string& releasedPath,
                  int holdMilliseconds) {
    int ready[2];
    if (pipe(ready) != 0) {
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ready[0]);
        const platform::FileHandle lock = platform::lockExclusively(lockPath);
        const char answer = lock.isOpen() ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        if (holdMilliseconds == 0) {
            for (;;) {
                pause();
            }
        }
        usleep(static_cast<useconds_t>(holdMilliseconds) * 1000);
        FILE* released = fopen(releasedPath.c_str(), "w");
        if (released != nullptr) {
            fclose(released);
        }
        // Ends the child without the exit handlers and stdio buffers it inherited from the test
        // program. The handle is still open here, so `released` has been written under the lock.
        _exit(0);
    }
    // While the parent kept its own write end open, the read below would block forever if the
    // child died before answering.
    close(ready[1]);
    char answer = 'n';
    const bool told = read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    return told && answer == 'y' ? child : -1;
}

TEST_F(FileLockTest, SecondHolderWaitsUntilTheFirstHasEnded) {
    const pid_t holder = startHolder(path("orlivan.lck"), path("released"), 300);
    ASSERT_GT(holder, 0);
    const platform::FileHandle lock = platform::lockExclusively(path("orlivan.lck"));
    ASSERT_TRUE(lock.isOpen());
    EXPECT_TRUE(exists("released")) << "the lock was taken while the first run held it";
    int status = 0;
    waitpid(holder, &status, 0);
}

TEST_F(FileLockTest, KilledHolderLeavesNoLockBehind) {
    const pid_t holder = startHolder(path("orlivan.lck"), path("released"), 0);
    ASSERT_GT(holder, 0);
    kill(holder, SIGKILL);
    int status = 0;
    // Reaping the child makes sure that the kill has taken effect before the lock is tried.
    waitpid(holder, &status, 0);
    EXPECT_TRUE(platform::lockExclusively(path("orlivan.lck")).isOpen());
    EXPECT_FALSE(exists("released"));
}

TEST_F(FileLockTest, LockFileIsFoundInAnyCaseAndKeepsItsContents) {
    writeFile("ORLIVAN.LCK", "kept");
    ASSERT_TRUE(platform::lockExclusively(path("orlivan.lck")).isOpen());
    EXPECT_EQ(readFile("ORLIVAN.LCK"), "kept");
    EXPECT_FALSE(exists("orlivan.lck"));
}

TEST_F(FileLockTest, UnopenableLockFileIsReported) {
    EXPECT_FALSE(platform::lockExclusively(path("missing/orlivan.lck")).isOpen());
}

}  // namespace
