/*
 * Checks the RunLock object between real processes. A forked child acquires the lock and reports
 * through a pipe, so the parent's own acquire starts only when the child is known to hold it. The
 * marker file `released` then tells a parent that waited from one that followed a killed child.
 * Besides the result of acquire, the tests check that held() agrees with it.
 */
#include "platform/run_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "scratch_dir.h"

namespace {

using RunLockTest = ScratchDir;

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
        platform::RunLock lock;
        const char answer = lock.acquire(lockPath) ? 'y' : 'n';
        (void)!write(ready[1], &answer, 1);
        if (holdMilliseconds == 0) {
            for (;;) {
                pause();
            }
        }
        // The lock object lives through the sleep and the writing of `released`, so a parent whose
        // acquire succeeds before that file exists has not waited.
        usleep(static_cast<useconds_t>(holdMilliseconds) * 1000);
        FILE* released = fopen(releasedPath.c_str(), "w");
        if (released != nullptr) {
            fclose(released);
        }
        // _exit runs no destructors, so the lock goes with the process and not through the cleanup
        // of the RunLock object.
        _exit(0);
    }
    // Leaves the child as the sole writer, so the read below ends with no data if the child dies
    // before answering.
    close(ready[1]);
    char answer = 'n';
    const bool told = read(ready[0], &answer, 1) == 1;
    close(ready[0]);
    return told && answer == 'y' ? child : -1;
}

TEST_F(RunLockTest, SecondHolderWaitsUntilTheFirstHasEnded) {
    const pid_t holder = startHolder(path("orlivan.lck"), path("released"), 300);
    ASSERT_GT(holder, 0);
    platform::RunLock lock;
    ASSERT_TRUE(lock.acquire(path("orlivan.lck")));
    EXPECT_TRUE(exists("released")) << "the lock was taken while the first run held it";
    int status = 0;
    waitpid(holder, &status, 0);
    // The end of the other holder must not change the state of this object.
    EXPECT_TRUE(lock.held());
}

TEST_F(RunLockTest, KilledHolderLeavesNoLockBehind) {
    const pid_t holder = startHolder(path("orlivan.lck"), path("released"), 0);
    ASSERT_GT(holder, 0);
    kill(holder, SIGKILL);
    int status = 0;
    // Returns once the killed child is gone, so the acquire below meets a lock whose holder has
    // ended.
    waitpid(holder, &status, 0);
    platform::RunLock lock;
    EXPECT_TRUE(lock.acquire(path("orlivan.lck")));
    EXPECT_FALSE(exists("released"));
}

TEST_F(RunLockTest, LockFileIsFoundInAnyCaseAndKeepsItsContents) {
    writeFile("ORLIVAN.LCK", "kept");
    platform::RunLock lock;
    ASSERT_TRUE(lock.acquire(path("orlivan.lck")));
    EXPECT_EQ(readFile("ORLIVAN.LCK"), "kept");
    EXPECT_FALSE(exists("orlivan.lck"));
}

TEST_F(RunLockTest, UnopenableLockFileIsReported) {
    platform::RunLock lock;
    EXPECT_FALSE(lock.acquire(path("missing/orlivan.lck")));
    EXPECT_FALSE(lock.held());
}

}  // namespace
