/*
 * Checks how path texts are taken apart and how they are mapped onto the names that exist on disk.
 * The PathText tests work on strings alone, while the PathTest ones create entries first, since
 * the result depends on them. Resolving goes component by component: an exact name wins, then the
 * first twin in byte order, and a component with neither stays as written.
 */
#include "platform/path.h"

#include "scratch_dir.h"

namespace {

// A leading slash can start an option or an absolute path. /h and /cother.cfg are options, while
// /home is a path. /c/etc/x.cfg begins with /c as well, but its second slash makes it a path.
TEST(PathText, OptionsAreToldFromAbsolutePaths) {
    struct Case {
        const char* argument;
        bool option;
    } cases[] = {
        {"-h", true},
        {"--help", true},
        {"-", true},
        {"/?", true},
        {"/h", true},
        {"/x", true},
        {"/cother.cfg", true},
        {"/Cother.cfg", true},
        {"/c/etc/x.cfg", false},
        {"/etc/gw.cfg", false},
        {"/home", false},
        {"FIDO.CFG", false},
        {"", false},
        {"?", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(platform::isOptionArgument(c.argument), c.option);
    }
}

using PathTest = ScratchDir;

TEST(PathText, BackslashesBecomeSlashesAndDrivesStay) {
    EXPECT_EQ(platform::toHostSeparators("C:\\SPOOL\\A.PKT"), "C:/SPOOL/A.PKT");
    EXPECT_EQ(platform::toHostSeparators("a/b\\c"), "a/b/c");
}

// The directory part keeps its last separator, so directory and base name joined give back the
// path: dir/ has an empty base name, and plain has an empty directory.
TEST(PathText, BaseNameAndDirectoryTakeEitherSeparator) {
    struct Case {
        const char* path;
        const char* base;
        const char* directory;
    } cases[] = {
        {"C:\\DOS\\ORLIVAN.EXE", "ORLIVAN.EXE", "C:\\DOS\\"},
        {"/usr/bin/orlivan", "orlivan", "/usr/bin/"},
        {"mixed\\dir/name", "name", "mixed\\dir/"},
        {"plain", "plain", ""},
        {"dir/", "", "dir/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::baseName(c.path), c.base);
        EXPECT_EQ(platform::directoryPart(c.path), c.directory);
    }
}

TEST_F(PathTest, ExactNameWinsOverCaseTwins) {
    writeFile("Kestrune.cfg", "a");
    writeFile("KESTRUNE.CFG", "b");
    // KESTRUNE.CFG comes first in byte order, so taking the first match without trying the exact
    // name would give the wrong file.
    EXPECT_EQ(platform::resolvePath(path("Kestrune.cfg")), path("Kestrune.cfg"));
}

TEST_F(PathTest, MissingNameFindsFirstTwinInByteOrder) {
    writeFile("kestrune.CFG", "a");
    writeFile("KESTRUNE.CFG", "b");
    // K is 4B hex and k is 6B hex, so the upper-case twin comes first.
    EXPECT_EQ(platform::resolvePath(path("kestrune.cfg")), path("KESTRUNE.CFG"));
}

TEST_F(PathTest, EveryComponentIsLookedUpAndBackslashesSeparate) {
    std::filesystem::create_directories(path("ZCOUT/Sub"));
    writeFile("ZCOUT/Sub/PUFFER.PRV", "x");
    EXPECT_EQ(platform::resolvePath(dir_ + "\\zcout\\sub\\puffer.prv"),
              path("ZCOUT/Sub/PUFFER.PRV"));
}

TEST_F(PathTest, MissingComponentsStayAsWritten) {
    std::filesystem::create_directories(path("Out"));
    // Only out has a twin on disk. The rest is kept, so the path can serve to create the file.
    EXPECT_EQ(platform::resolvePath(path("out/new/file.txt")), path("Out/new/file.txt"));
}

TEST_F(PathTest, RelativePathsResolveInCurrentDirectory) {
    enter();
    writeFile("AREAS.TXT", "x");
    EXPECT_EQ(platform::resolvePath("areas.txt"), "AREAS.TXT");
    // The result stays relative, and the leading ./ is kept.
    EXPECT_EQ(platform::resolvePath("./Areas.Txt"), "./AREAS.TXT");
}

// A file named on a command line is taken as it stands when it exists: a name holding '\' is
// a file of its own, and never the file that the mapped name would reach.
TEST_F(PathTest, CommandLineNamesAreTakenAsTheyStandFirst) {
    std::filesystem::create_directories(path("spool/zz"));
    writeFile("spool/back\\slash.zer", "literal");
    // This is one file in spool whose name holds backslashes. Mapped to slashes, the same text
    // would climb out of spool and reach the x.zer written next.
    writeFile("spool/zz\\..\\..\\x.zer", "literal");
    writeFile("x.zer", "outside the spool");
    writeFile("spool/OTHER.ZER", "twin");
    const struct {
        std::string argument;
        std::string host;
    } cases[] = {
        {path("spool/back\\slash.zer"), path("spool/back\\slash.zer")},
        {path("spool/zz\\..\\..\\x.zer"), path("spool/zz\\..\\..\\x.zer")},
        // No entry of the name as it stands: the separator and letter-case rules apply.
        {path("spool\\other.zer"), path("spool/OTHER.ZER")},
        {path("spool/zz\\..\\x.zer"), path("spool/zz/../x.zer")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(platform::resolveCommandLinePath(c.argument), c.host);
    }
}

}  // namespace
