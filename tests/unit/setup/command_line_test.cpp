/*
 * Checks how the setup program reads its command line: whether an argument asks for the usage
 * text, which configuration file it names, and which directory a relative name belongs to.
 * ConfigFileName joins directory and name without adding a separator, so the directory functions
 * have to return one at the end. One test changes the current directory of the process and sets it
 * back at its end.
 */
#include "setup/command_line.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/path.h"
#include "platform/process.h"
#include "platform/program_info.h"

namespace {

// The whole argument has to match. The slash form takes either letter case, the dash form only the
// small h.
TEST(TessaroCommandLine, UsageIsAskedForByTheDosAndLinuxForms) {
    struct Case {
        const char* argument;
        bool usage;
    } cases[] = {
        {"?", true},         {"/?", true},     {"/H", true},     {"/h", true},
        {"-h", true},        {"--help", true}, {"/x", false},    {"-H", false},
        {"FIDO.CFG", false}, {"", false},      {"/help", false}, {"??", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(IsUsageRequest(c.argument), c.usage);
    }
}

TEST(TessaroCommandLine, ConfigurationFileLiesInTheProgramDirectoryUnlessAbsolute) {
    struct Case {
        const char* argument;
        const char* expected;
    } cases[] = {
        {nullptr, "/opt/gw/KESTRUNE.CFG"},
        {"", "/opt/gw/KESTRUNE.CFG"},
        {"FIDO.CFG", "/opt/gw/FIDO.CFG"},
        {"sub/other.cfg", "/opt/gw/sub/other.cfg"},
        // "/x" is an option by its form, so it names a file in the program's directory.
        {"/x", "/opt/gw//x"},
        {"/etc/kestrune/gate.cfg", "/etc/kestrune/gate.cfg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument == nullptr ? "(none)" : c.argument);
        // The directory is put in front unchanged, which is why "/x" gives two slashes in a row.
        EXPECT_EQ(ConfigFileName("/opt/gw/", c.argument), c.expected);
    }
}

TEST(TessaroCommandLine, ProgramDirectoryEndsWithTheSeparator) {
    EXPECT_EQ(ProgramDirectoryOf("/opt/gw/tessaro"), "/opt/gw/");
    EXPECT_EQ(ProgramDirectoryOf(""), "");
    const std::string own = ProgramDirectory("./setup_tests");
    // ASSERT, because front and back of an empty string are undefined.
    ASSERT_FALSE(own.empty());
    EXPECT_EQ(own.front(), '/');
    EXPECT_EQ(own.back(), '/');
}

// Started through PATH (an installed package) the setup program edits the gateway in the
// current directory; started by a path, the one it lives in.
TEST(TessaroCommandLine, ProgramDirectoryFollowsHowTheProgramWasStarted) {
    const std::string own(platform::directoryPart(platform::ownExecutablePath()));
    ASSERT_FALSE(own.empty());
    const std::string previous = platform::currentDirectory();
    // Moves away from the executable's directory so that the two possible answers differ. The root
    // also shows that a separator already there is not doubled.
    ASSERT_EQ(chdir("/"), 0);
    struct Case {
        const char* startName;
        std::string expected;
    } cases[] = {
        {"tessaro", "/"}, {"TESSARO.EXE", "/"}, {"./tessaro", own}, {"/usr/bin/tessaro", own},
        {"", own},        {nullptr, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startName == nullptr ? "(none)" : c.startName);
        EXPECT_EQ(ProgramDirectory(c.startName), c.expected);
    }
    // The current directory is reported with symbolic links resolved, so the expected path has to
    // be resolved as well.
    const std::string temp = std::filesystem::canonical(std::filesystem::temp_directory_path());
    ASSERT_EQ(chdir(temp.c_str()), 0);
    EXPECT_EQ(ProgramDirectory("tessaro"), temp + "/");
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST(TessaroCommandLine, UsageTextHasTheParameterAndExampleLines) {
    const std::string text = UsageText();
    EXPECT_NE(text.find("\n\nParameter: TESSARO.EXE [Datei-Name]\n"
                        "Beispiel : TESSARO.EXE KESTRUNE.CFG, TESSARO.EXE FIDO.CFG\n"),
              std::string::npos);
    // One title line, then the empty line.
    EXPECT_GT(text.find('\n'), 0u);
    // Two failed searches would be equal too, but the check above has already required the line
    // ends.
    EXPECT_EQ(text.find('\n'), text.find("\n\n"));
}

}  // namespace
