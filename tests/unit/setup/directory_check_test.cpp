/*
 * Checks what stands behind a directory field of the setup program: the filter for typed
 * characters, the test whether a directory exists, the creation of a path, and the final check
 * that appends a separator and asks before it creates anything. Names are looked up without regard
 * to letter case and with the backslash as a separator. The file tests first make their scratch
 * directory the current one, so relative names land there and are removed with it.
 */
#include "setup/directory_check.h"

#include <vector>

#include "scratch_dir.h"

namespace {

TEST(FilterPathCharacter, TakesTheAllowedCharactersAsTypedAndTheBackslashAsSlash) {
    struct Case {
        uint8_t typed;
        // 0 means the character is refused.
        uint8_t taken;
    } cases[] = {
        {'c', 'c'},   {'Z', 'Z'}, {'0', '0'}, {'\\', '/'}, {'/', '/'}, {':', ':'},   {'.', '.'},
        {'@', '@'},   {'~', '~'}, {'$', '$'}, {'&', '&'},  {'_', '_'}, {0x8E, 0x8E},  // Ä
        {0x99, 0x99},                                                                 // Ö
        {0x9A, 0x9A},                                                                 // Ü
        {0xE1, 0xE1},                                                                 // ß
        {0x84, 0x84},                                                                 // ä
        {0x94, 0x94},                                                                 // ö
        {0x81, 0x81},                                                                 // ü
        {' ', 0},     {'*', 0},   {'?', 0},   {'+', 0},    {'"', 0},   {0x01, 0},    {0x7F, 0},
        {0xFF, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(FilterPathCharacter(c.typed), c.taken);
    }
}

using DirectoryTest = ScratchDir;

// A plain file counts as existing too, even with a separator behind its name. The root and the
// empty name do not.
TEST_F(DirectoryTest, ExistsForDirectoriesAndPlainFilesWithOrWithoutSeparator) {
    enter();
    // The directory is made in capitals, so "zcout\\" below is found only by a lookup that ignores
    // letter case.
    ASSERT_EQ(mkdir(path("ZCOUT").c_str(), 0755), 0);
    writeFile("FILE", "");
    EXPECT_TRUE(DirectoryExists("ZCOUT"));
    EXPECT_TRUE(DirectoryExists("ZCOUT/"));
    EXPECT_TRUE(DirectoryExists("zcout\\"));
    EXPECT_TRUE(DirectoryExists(path("ZCOUT") + "/"));
    EXPECT_TRUE(DirectoryExists("FILE/"));
    EXPECT_FALSE(DirectoryExists("MISSING/"));
    EXPECT_FALSE(DirectoryExists("/"));
    EXPECT_FALSE(DirectoryExists(""));
}

TEST_F(DirectoryTest, CreatesEveryMissingComponentUnderItsWholeName) {
    enter();
    struct Case {
        std::string path;
        // Parents are listed along with the last directory, in the spelling expected on disk:
        // backslashes separate levels, and the empty part in "DOUBLE//SEP/" creates nothing.
        std::vector<std::string> created;
    } cases[] = {
        {path("GATE/ZCOUT/"), {"GATE", "GATE/ZCOUT"}},
        {"REL/SUB", {"REL", "REL/SUB"}},
        {"BACK\\SLASH\\", {"BACK", "BACK/SLASH"}},
        {"EINSEHRLANGERNAME/NOCHEINLANGERNAME/",
         {"EINSEHRLANGERNAME", "EINSEHRLANGERNAME/NOCHEINLANGERNAME"}},
        {"DOUBLE//SEP/", {"DOUBLE", "DOUBLE/SEP"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // No result is examined here; success is read from the file system alone.
        CreateDirectoryPath(c.path);
        for (const std::string& name : c.created) {
            struct stat info;
            EXPECT_EQ(stat(path(name).c_str(), &info), 0) << name;
            // The name must lead to a directory, as a plain file would also pass the check above.
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << name;
        }
    }
    // An existing component of another letter case is used, not doubled.
    ASSERT_EQ(mkdir(path("Spool").c_str(), 0755), 0);
    // IN has to appear inside the existing Spool; a second directory SPOOL would split the path in
    // two.
    CreateDirectoryPath("SPOOL/IN/");
    EXPECT_TRUE(exists("Spool/IN"));
    EXPECT_FALSE(exists("SPOOL"));
    // A drive prefix is never created; what lies below it then fails, silently.
    CreateDirectoryPath("C:\\GATE\\");
    EXPECT_FALSE(exists("C:"));
    // A plain file in the way stops the deeper components without harm.
    writeFile("BLOCK", "x");
    CreateDirectoryPath("BLOCK/UNDER/");
    EXPECT_EQ(readFile("BLOCK"), "x");
}

// Each case runs the field's two steps and compares the text left in the field, the number of
// questions and the result. A closing backslash already counts as a separator, and a refused name
// keeps the one that was appended.
TEST_F(DirectoryTest, CheckAppendsTheSeparatorAndAsksBeforeCreating) {
    enter();
    ASSERT_EQ(mkdir(path("HAVE").c_str(), 0755), 0);
    struct Case {
        const char* name;
        std::string text;
        bool answer;
        std::string shown;  // the field's text afterwards
        int questions;
        bool accepted;
        const char* created;  // a directory that must exist afterwards, or nullptr
    } cases[] = {
        {"existing, separator appended", "HAVE", false, "HAVE/", 0, true, nullptr},
        {"existing with a backslash", "HAVE\\", false, "HAVE\\", 0, true, nullptr},
        {"missing, Yes creates", "gate/ZcOut", true, "gate/ZcOut/", 1, true, "gate/ZcOut"},
        {"missing, No refuses", "NOPE", false, "NOPE/", 1, false, nullptr},
        {"'@' is never looked up", "@NOWHERE", false, "@NOWHERE/", 0, true, nullptr},
        {"an empty field, the gateway directory, stays empty", "", false, "", 0, true, nullptr},
        {"78 characters leave room for the separator", std::string(78, 'A'), false,
         std::string(78, 'A') + "/", 1, false, nullptr},
        {"79 characters have no room: refused unchanged", std::string(79, 'A'), true,
         std::string(79, 'A'), 0, false, nullptr},
        {"79 characters ending with a separator stand", std::string(75, 'A') + "HAVE/", false,
         std::string(75, 'A') + "HAVE/", 1, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, because the separator is appended in place.
        std::string text = c.text;
        int questions = 0;
        // Stands in for the dialog: it counts the questions and gives the answer of the case.
        // Existing directories, names with '@' and the empty field must be accepted without a
        // question.
        const auto ask = [&](std::string_view question) {
            EXPECT_EQ(question, "Directory existiert nicht. Soll es angelegt werden ?");
            ++questions;
            return c.answer;
        };
        // The limit of 79 includes the separator: 78 characters become 79 and fit, 79 without one
        // do not. The second step then never runs, so that case expects no question although its
        // answer would be Yes.
        const bool accepted = AppendSeparator(text, 79) && AcceptDirectory(text, ask);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(text, c.shown);
        EXPECT_EQ(questions, c.questions);
        // "gate/ZcOut" has two missing levels, but a single Yes creates both.
        if (c.created != nullptr) {
            EXPECT_TRUE(exists(c.created));
        }
    }
    // After a No nothing may be left on disk.
    EXPECT_FALSE(exists("NOPE"));
}

}  // namespace
