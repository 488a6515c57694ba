/*
 * Exercises the backup naming, the move of a file to its backup, the save that keeps the previous
 * contents, and the size-limited read, all against real files in a scratch directory. The save
 * tests compare the whole sorted directory listing as well as the contents, so a leftover
 * temporary file or a stray backup fails them too. The failure tests change process-wide or
 * directory-wide state (signal handling, file-size limit, permissions) and put limits and
 * directory permissions back before they look at the outcome.
 */
#include "platform/backup.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "scratch_dir.h"

namespace {

using BackupTest = ScratchDir;

// Only a dot inside the last path component starts an extension: "dir.d/LIST" gains ".BAK"
// although its directory has a dot. Of several dots the last one counts, and a leading dot does
// not count at all, so ".hidden" is appended to. The new extension is upper case whatever the case
// of the name.
TEST(BackupNameTest, ReplacesTheExtensionOrAppendsOne) {
    const struct {
        const char* path;
        const char* backup;
    } cases[] = {
        {"USER.TXT", "USER.BAK"},
        {"user.txt", "user.BAK"},
        {"C:\\GATE\\AREAS.TXT", "C:\\GATE\\AREAS.BAK"},
        {"LIST", "LIST.BAK"},
        {"dir.d/LIST", "dir.d/LIST.BAK"},
        {"a.b.c", "a.b.BAK"},
        {".hidden", ".hidden.BAK"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::backupName(c.path), c.backup);
    }
}

TEST_F(BackupTest, OlderBackupsInAnyCaseGoBeforeTheFileBecomesTheBackup) {
    writeFile("USER.TXT", "new");
    writeFile("user.bak", "older");
    writeFile("User.Bak", "oldest");
    // Begins with the backup's name but is not equal to it, so a removal that matched by prefix
    // would wrongly take this file.
    writeFile("USER.BAK.keep", "unrelated");
    ASSERT_TRUE(platform::moveToBackup(path("USER.TXT")));
    EXPECT_FALSE(exists("USER.TXT"));
    EXPECT_FALSE(exists("user.bak"));
    EXPECT_FALSE(exists("User.Bak"));
    EXPECT_EQ(readFile("USER.BAK"), "new");
    EXPECT_EQ(readFile("USER.BAK.keep"), "unrelated");
}

// The backup name follows the requested spelling here: "AREAS.TXT" gives "AREAS.BAK" although the
// file on disk is "areas.txt".
TEST_F(BackupTest, FindsTheFileInAnotherCase) {
    enter();
    writeFile("areas.txt", "list");
    ASSERT_TRUE(platform::moveToBackup("AREAS.TXT"));
    EXPECT_EQ(readFile("AREAS.BAK"), "list");
    EXPECT_FALSE(exists("areas.txt"));
}

// The old backup may go only once there is a file to take its place; otherwise a failed move would
// cost the last copy.
TEST_F(BackupTest, FailsWithoutTheFileAndLeavesTheOldBackup) {
    writeFile("USER.BAK", "old");
    EXPECT_FALSE(platform::moveToBackup(path("USER.TXT")));
    EXPECT_EQ(readFile("USER.BAK"), "old");
}

using BackupSaveTest = ScratchDir;

// Wraps the single text as a span of one part. The span points at the local parameter, which lives
// until the call returns.
platform::WriteResult save(const std::string& path, std::string_view contents) {
    return platform::saveWithBackup(path, std::span(&contents, 1));
}

// Sorted by bytes because directory_iterator gives no fixed order; upper-case names therefore come
// before lower-case ones in the expected lists.
std::vector<std::string> entriesOf(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(BackupSaveTest, KeepsThePreviousContentsAsBackupAndDropsOlderOnesInAnyCase) {
    writeFile("USER.TXT", "old\r\n");
    writeFile("user.bak", "older");
    writeFile("User.Bak", "oldest");
    ASSERT_EQ(save(path("USER.TXT"), "new\r\n"), platform::WriteResult::Ok);
    EXPECT_EQ(readFile("USER.TXT"), "new\r\n");
    EXPECT_EQ(readFile("USER.BAK"), "old\r\n");
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"USER.BAK", "USER.TXT"}));
}

// Asked for "areas.txt", the save replaces the existing "AREAS.TXT" and derives "AREAS.BAK" from
// that name. Using the requested spelling would leave two files that differ only in case.
TEST_F(BackupSaveTest, FindsTheFileInAnyCaseAndNamesTheBackupAfterIt) {
    writeFile("AREAS.TXT", "old");
    ASSERT_EQ(save(path("areas.txt"), "new"), platform::WriteResult::Ok);
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"AREAS.BAK", "AREAS.TXT"}));
    EXPECT_EQ(readFile("AREAS.BAK"), "old");
}

TEST_F(BackupSaveTest, NewFileGetsNoBackupAndTheUsualPermissions) {
    ASSERT_EQ(save(path("NOTES"), "text"), platform::WriteResult::Ok);
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"NOTES"}));
    // POSIX umask() can only report the mask by replacing it, so it is set to 0 and put back at
    // once. With a mask of 022 the expected mode is 0666 & ~022 = 0644.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat info;
    ASSERT_EQ(stat(path("NOTES").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
}

TEST_F(BackupSaveTest, KeepsPermissionBitsAndSymbolicLinks) {
    writeFile("real.txt", "old");
    chmod(path("real.txt").c_str(), 0600);
    ASSERT_EQ(symlink("real.txt", path("link.txt").c_str()), 0);
    ASSERT_EQ(save(path("link.txt"), "new"), platform::WriteResult::Ok);
    struct stat info;
    // lstat looks at the link itself, where stat would follow it. The link must survive the save,
    // with the new text and the backup both landing beside its target under the target's name.
    ASSERT_EQ(lstat(path("link.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile("real.txt"), "new");
    EXPECT_EQ(readFile("real.BAK"), "old");
    ASSERT_EQ(stat(path("real.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The backup name of "USER.BAK" is the file's own name, so there is no separate place to keep the
// previous contents.
TEST_F(BackupSaveTest, BackupFileItselfIsSavedWithoutBackup) {
    writeFile("USER.BAK", "old");
    ASSERT_EQ(save(path("user.bak"), "new"), platform::WriteResult::Ok);
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"USER.BAK"}));
    EXPECT_EQ(readFile("USER.BAK"), "new");
}

TEST_F(BackupSaveTest, WritesEveryPartInOrder) {
    const std::string_view parts[] = {"first ", "", "second"};
    ASSERT_EQ(platform::saveWithBackup(path("A.TXT"), parts), platform::WriteResult::Ok);
    EXPECT_EQ(readFile("A.TXT"), "first second");
}

TEST_F(BackupSaveTest, MissingDirectoryIsACreateFailure) {
    EXPECT_EQ(save(path("nowhere/USER.TXT"), "new"), platform::WriteResult::CreateFailed);
}

// A full disk, as the file-size limit makes it: the write fails part way through.
TEST_F(BackupSaveTest, FailedWriteLeavesFileAndBackupByteForByte) {
    // Seven bytes: "old", CR, LF, 0x1A and a NUL. The explicit length and the appended NUL make
    // sure the comparison covers bytes that text handling might drop.
    const std::string old = std::string("old\r\n\x1A", 6) + std::string(1, '\0');
    writeFile("USER.TXT", old);
    writeFile("user.bak", "older backup");
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the save can report.
    signal(SIGXFSZ, SIG_IGN);
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again afterwards without special
    // rights. The 10000 bytes below do not fit into 4096.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const platform::WriteResult result = save(path("USER.TXT"), std::string(10000, 'x'));
    // Restored before the checks, so that a failing expectation cannot leave the limit in force
    // for later tests.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(result, platform::WriteResult::WriteFailed);
    EXPECT_EQ(readFile("USER.TXT"), old);
    EXPECT_EQ(readFile("user.bak"), "older backup");
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"USER.TXT", "user.bak"}));
}

// The save's result in a directory the saving user may read but not write. Root may write
// anywhere, so as root the save runs in a child that has become "nobody".
platform::WriteResult saveWithoutWriteRights(const std::string& dir, const std::string& path,
                                             std::string_view contents) {
    chmod(dir.c_str(), 0555);
    if (geteuid() != 0) {
        const platform::WriteResult result = save(path, contents);
        chmod(dir.c_str(), 0755);
        return result;
    }
    const pid_t child = fork();
    if (child == 0) {
        // The group has to change first: once setuid has given up root, the process may no longer
        // change its group. Status 99 marks a child that could not switch user, and it does not
        // equal the result the caller expects.
        if (setgid(65534) != 0 || setuid(65534) != 0) {
            _exit(99);
        }
        // The result travels back as the exit status, which holds only eight bits. _exit skips the
        // exit handlers and stream flushing that the child inherited from the test program.
        _exit(static_cast<int>(save(path, contents)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    chmod(dir.c_str(), 0755);
    return static_cast<platform::WriteResult>(WEXITSTATUS(status));
}

TEST_F(BackupSaveTest, DirectoryWithoutWriteRightsLeavesEverythingAsItWas) {
    // The other user needs search permission on the scratch directory to reach the file at all.
    chmod(dir_.c_str(), 0755);
    writeFile("USER.TXT", "old");
    writeFile("USER.BAK", "older");
    // The file itself is writable by everyone, so only the directory's missing write permission
    // can make the save fail. A save that fell back to overwriting the file in place would be
    // caught here.
    chmod(path("USER.TXT").c_str(), 0666);
    EXPECT_EQ(saveWithoutWriteRights(dir_, path("USER.TXT"), "new"),
              platform::WriteResult::CreateFailed);
    EXPECT_EQ(readFile("USER.TXT"), "old");
    EXPECT_EQ(readFile("USER.BAK"), "older");
    EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"USER.BAK", "USER.TXT"}));
}

// The limit is inclusive: four bytes pass with a limit of 4 and are refused with 3, and an empty
// file passes with 0. A directory counts as unreadable, just like a missing name.
TEST_F(BackupSaveTest, ReadsUpToTheLimitAndRefusesMore) {
    writeFile("FOUR", "1234");
    std::string contents;
    EXPECT_EQ(platform::readFileUpTo(path("four"), 4, contents), platform::ReadResult::Ok);
    EXPECT_EQ(contents, "1234");
    EXPECT_EQ(platform::readFileUpTo(path("four"), 3, contents), platform::ReadResult::TooLarge);
    EXPECT_EQ(platform::readFileUpTo(path("none"), 9, contents), platform::ReadResult::Unreadable);
    std::filesystem::create_directory(path("DIR"));
    EXPECT_EQ(platform::readFileUpTo(path("DIR"), 9, contents), platform::ReadResult::Unreadable);
    writeFile("EMPTY", "");
    EXPECT_EQ(platform::readFileUpTo(path("EMPTY"), 0, contents), platform::ReadResult::Ok);
    EXPECT_EQ(contents, "");
}

}  // namespace
