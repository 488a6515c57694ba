#include "platform/path.h"

#include "scratch_dir.h"

namespace {

TEST(PathText, OptionsAreToldFromAbsolutePaths) {
    struct Case {
        const char* argument;
        bool option;
    } cases[] = {
        {"-h", true},          {"--help", true},       {"-", true},
        {"/?", true},          {"/h", true},           {"/x", true},
        {"/cother.cfg", true}, {"/Cother.cfg", true},  {"/c/etc/x.cfg", false},
        {"/etc/gw.cfg", false}, {"/home", false},      {"FIDO.CFG", false},
        {"", false},           {"?", false},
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
    EXPECT_EQ(platform::resolvePath(path("Kestrune.cfg")), path("Kestrune.cfg"));
}

TEST_F(PathTest, MissingNameFindsFirstTwinInByteOrder) {
    writeFile("kestrune.CFG", "a");
    writeFile("KESTRUNE.CFG", "b");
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
    EXPECT_EQ(platform::resolvePath(path("out/new/file.txt")), path("Out/new/file.txt"));
}

TEST_F(PathTest, RelativePathsResolveInCurrentDirectory) {
    enter();
    writeFile("AREAS.TXT", "x");
    EXPECT_EQ(platform::resolvePath("areas.txt"), "AREAS.TXT");
    EXPECT_EQ(platform::resolvePath("./Areas.Txt"), "./AREAS.TXT");
}

}  // namespace
