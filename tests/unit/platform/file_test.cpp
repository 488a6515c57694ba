#include "platform/file.h"

#include <unistd.h>

#include "scratch_dir.h"

namespace {

using FileTest = ScratchDir;

TEST_F(FileTest, CreatingReplacesTheCaseInsensitiveTwin) {
    writeFile("USER.TXT", "old contents");
    platform::FileHandle file = platform::createTruncated(path("user.txt"));
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(platform::writeAll(file.fd(), "new", 3));
    file.close();
    EXPECT_EQ(readFile("USER.TXT"), "new");
    EXPECT_FALSE(exists("user.txt"));
}

TEST_F(FileTest, ExclusiveCreateRefusesTakenNamesInAnyCase) {
    writeFile("0000002A.PKT", "");
    EXPECT_FALSE(platform::createExclusive(path("0000002a.pkt")).isOpen());
    EXPECT_TRUE(platform::createExclusive(path("0000002b.pkt")).isOpen());
    EXPECT_FALSE(platform::createExclusive(path("0000002b.pkt")).isOpen());
}

TEST_F(FileTest, AppendKeepsWhatIsThereAndCreatesMissingFiles) {
    writeFile("PUFFER.PRV", "first");
    {
        platform::FileHandle file = platform::openForAppend(path("puffer.prv"));
        ASSERT_TRUE(platform::writeAll(file.fd(), "+second", 7));
    }
    EXPECT_EQ(readFile("PUFFER.PRV"), "first+second");
    {
        platform::FileHandle file = platform::openForAppend(path("new.prv"));
        ASSERT_TRUE(file.isOpen());
    }
    EXPECT_TRUE(exists("new.prv"));
}

TEST_F(FileTest, ExistsDeleteAndDirectories) {
    writeFile("MID.DAT", "1234");
    EXPECT_TRUE(platform::fileExists(path("mid.dat")));
    EXPECT_FALSE(platform::fileExists(path("other.dat")));
    EXPECT_TRUE(platform::deleteFile(path("mid.dat")));
    EXPECT_FALSE(platform::fileExists(path("MID.DAT")));
    EXPECT_FALSE(platform::deleteFile(path("mid.dat")));

    EXPECT_TRUE(platform::makeDirectory(path("FIDOOUT\\")));
    EXPECT_TRUE(platform::isDirectory(path("fidoout")));
    EXPECT_FALSE(platform::makeDirectory(path("fidoout")));
}

TEST_F(FileTest, AtomicReplaceLeavesNoTemporaryBehind) {
    writeFile("mid.dat", "old!");
    ASSERT_TRUE(platform::replaceFileAtomically(path("MID.DAT"), std::string("\x10\0\0\0", 4)));
    EXPECT_EQ(readFile("mid.dat"), std::string("\x10\0\0\0", 4));
    int entries = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileTest, AtomicReplaceFailsInMissingDirectory) {
    EXPECT_FALSE(platform::replaceFileAtomically(path("nowhere/mid.dat"), "1234"));
}

TEST_F(FileTest, ReadWholeFile) {
    writeFile("a.bin", std::string("a\0b", 3));
    std::string contents;
    ASSERT_TRUE(platform::readWholeFile(path("A.BIN"), contents));
    EXPECT_EQ(contents, std::string("a\0b", 3));
    EXPECT_FALSE(platform::readWholeFile(path("missing"), contents));
}

}  // namespace
