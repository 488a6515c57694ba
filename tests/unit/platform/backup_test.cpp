#include "platform/backup.h"

#include "scratch_dir.h"

namespace {

using BackupTest = ScratchDir;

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
    writeFile("USER.BAK.keep", "unrelated");
    ASSERT_TRUE(platform::moveToBackup(path("USER.TXT")));
    EXPECT_FALSE(exists("USER.TXT"));
    EXPECT_FALSE(exists("user.bak"));
    EXPECT_FALSE(exists("User.Bak"));
    EXPECT_EQ(readFile("USER.BAK"), "new");
    EXPECT_EQ(readFile("USER.BAK.keep"), "unrelated");
}

TEST_F(BackupTest, FindsTheFileInAnotherCase) {
    enter();
    writeFile("areas.txt", "list");
    ASSERT_TRUE(platform::moveToBackup("AREAS.TXT"));
    EXPECT_EQ(readFile("AREAS.BAK"), "list");
    EXPECT_FALSE(exists("areas.txt"));
}

TEST_F(BackupTest, FailsWithoutTheFileAndLeavesTheOldBackup) {
    writeFile("USER.BAK", "old");
    EXPECT_FALSE(platform::moveToBackup(path("USER.TXT")));
    EXPECT_EQ(readFile("USER.BAK"), "old");
}

}  // namespace
