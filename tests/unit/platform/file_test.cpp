/*
 * Runs the file operations on real entries in the scratch directory and reads the outcome back
 * from disk. In most tests an entry is written in one letter case and addressed in another, and
 * the spelling on disk is the one that has to survive. The operations differ in what they do with
 * an entry that is already there: empty it, refuse it, append to it, swap its contents or keep it.
 */
#include "platform/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "scratch_dir.h"

namespace {

using FileTest = ScratchDir;

TEST_F(FileTest, CreatingReplacesTheCaseInsensitiveTwin) {
    writeFile("USER.TXT", "old contents");
    // The lookup ignores letter case, so this opens USER.TXT and empties it. A second file named
    // user.txt would leave two twins, and later lookups would have to choose between them.
    platform::FileHandle file = platform::createTruncated(path("user.txt"));
    ASSERT_TRUE(file.isOpen());
    ASSERT_TRUE(platform::writeAll(file.fd(), "new", 3));
    // The result of closing is checked too, because a system may report a failed write only there.
    ASSERT_TRUE(file.close());
    EXPECT_EQ(readFile("USER.TXT"), "new");
    EXPECT_FALSE(exists("user.txt"));
}

TEST_F(FileTest, ExclusiveCreateRefusesTakenNamesInAnyCase) {
    writeFile("0000002A.PKT", "");
    EXPECT_FALSE(platform::createExclusive(path("0000002a.pkt")).isOpen());
    EXPECT_TRUE(platform::createExclusive(path("0000002b.pkt")).isOpen());
    // The handle of the call before is gone by now, but the file it created still holds the name.
    EXPECT_FALSE(platform::createExclusive(path("0000002b.pkt")).isOpen());
}

TEST_F(FileTest, ANameIsTakenByEveryKindOfEntry) {
    writeFile("PLAIN.PKT", "");
    std::filesystem::create_directory(path("dir.pkt"));
    std::filesystem::create_symlink(path("nowhere"), path("dangling.tmp"));
    ASSERT_EQ(mkfifo(path("pipe.tmp").c_str(), 0600), 0);
    for (const char* name : {"plain.pkt", "DIR.PKT", "dangling.tmp", "pipe.tmp"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(platform::nameTaken(path(name)));
        EXPECT_FALSE(platform::createExclusive(path(name)).isOpen());
    }
    // The link leads nowhere, so no file exists, yet the link itself occupies the name. The two
    // questions therefore get different answers for the same path.
    EXPECT_FALSE(platform::fileExists(path("dangling.tmp")));
    EXPECT_FALSE(platform::nameTaken(path("free.tmp")));
    // Creating through the dangling link would have made its target.
    EXPECT_FALSE(exists("nowhere"));
}

TEST_F(FileTest, AppendKeepsWhatIsThereAndCreatesMissingFiles) {
    writeFile("PUFFER.PRV", "first");
    {
        // The inner block ends the life of the handle before the contents are read back.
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
    // The second deletion finds nothing and has to say so.
    EXPECT_FALSE(platform::deleteFile(path("mid.dat")));

    // The name ends in a backslash, which counts as a separator and does not become part of the
    // directory's name.
    EXPECT_TRUE(platform::makeDirectory(path("FIDOOUT\\")));
    EXPECT_TRUE(platform::isDirectory(path("fidoout")));
    EXPECT_FALSE(platform::isPlainFile(path("fidoout")));
    writeFile("USER.TXT", "");
    EXPECT_TRUE(platform::isPlainFile(path("user.txt")));
    EXPECT_FALSE(platform::isPlainFile(path("missing.txt")));
    // The directory on disk is FIDOOUT. A file system that tells letter case apart would accept
    // fidoout beside it, so the refusal depends on the lookup that ignores case.
    EXPECT_FALSE(platform::makeDirectory(path("fidoout")));
}

TEST_F(FileTest, AtomicReplaceLeavesNoTemporaryBehind) {
    writeFile("mid.dat", "old!");
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first byte.
    ASSERT_TRUE(platform::replaceFileAtomically(path("MID.DAT"), std::string("\x10\0\0\0", 4)));
    EXPECT_EQ(readFile("mid.dat"), std::string("\x10\0\0\0", 4));
    // One entry must remain. A temporary file left over would make it two, and so would a new
    // MID.DAT beside mid.dat.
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

TEST_F(FileTest, AtomicReplaceKeepsThePermissionBits) {
    writeFile("KESTRUNE.CFG", "old");
    ASSERT_EQ(chmod(path("KESTRUNE.CFG").c_str(), 0640), 0);
    ASSERT_TRUE(platform::replaceFileAtomically(path("KESTRUNE.CFG"), "new"));
    struct stat info;
    ASSERT_EQ(stat(path("KESTRUNE.CFG").c_str(), &info), 0);
    // The mask drops the bits for the kind of file and keeps the permissions with the setuid,
    // setgid and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(readFile("KESTRUNE.CFG"), "new");
}

TEST_F(FileTest, PrivateFileReplacesPlainFilesOnly) {
    writeFile("FIDOTEMP.CFG", "left from an earlier run");
    ASSERT_EQ(chmod(path("FIDOTEMP.CFG").c_str(), 0644), 0);
    {
        platform::FileHandle file = platform::createPrivateFile(path("fidotemp.cfg"));
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(platform::writeAll(file.fd(), "x", 1));
    }
    // Nothing of the longer old text may follow the x.
    EXPECT_EQ(readFile("FIDOTEMP.CFG"), "x");
    EXPECT_FALSE(exists("fidotemp.cfg"));
    struct stat info;
    ASSERT_EQ(stat(path("FIDOTEMP.CFG").c_str(), &info), 0);
    // The old file had 0644, so the mode must not be carried over here, unlike in an atomic
    // replacement.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // A link is neither followed nor removed; a directory is not replaced.
    writeFile("victim", "precious");
    ASSERT_EQ(symlink(path("victim").c_str(), path("LINK.CFG").c_str()), 0);
    EXPECT_FALSE(platform::createPrivateFile(path("LINK.CFG")).isOpen());
    EXPECT_EQ(readFile("victim"), "precious");
    EXPECT_TRUE(exists("LINK.CFG"));
    ASSERT_EQ(mkdir(path("DIR.CFG").c_str(), 0755), 0);
    EXPECT_FALSE(platform::createPrivateFile(path("DIR.CFG")).isOpen());
}

TEST_F(FileTest, EnsuredPlainFileIsCreatedEmptyOrKept) {
    EXPECT_TRUE(platform::ensurePlainFile(path("USER.TXT")));
    EXPECT_EQ(readFile("USER.TXT"), "");
    writeFile("AREAS.TXT", "kept");
    EXPECT_TRUE(platform::ensurePlainFile(path("areas.txt")));
    EXPECT_EQ(readFile("AREAS.TXT"), "kept");
    ASSERT_EQ(mkfifo(path("PIPE.TXT").c_str(), 0600), 0);
    // Opening a FIFO can block until its other end is opened, so a call that waited here would
    // hang the test.
    EXPECT_FALSE(platform::ensurePlainFile(path("PIPE.TXT")));
    // A missing directory is not created along the way.
    EXPECT_FALSE(platform::ensurePlainFile(path("missing/USER.TXT")));
}

TEST_F(FileTest, ReadWholeFile) {
    // The zero byte in the middle shows that reading goes by length and does not stop at a
    // terminator.
    writeFile("a.bin", std::string("a\0b", 3));
    std::string contents;
    ASSERT_TRUE(platform::readWholeFile(path("A.BIN"), contents));
    EXPECT_EQ(contents, std::string("a\0b", 3));
    EXPECT_FALSE(platform::readWholeFile(path("missing"), contents));
}

}  // namespace
