/*
 * Checks the directory searches, first the wildcard matcher on plain strings, then the searches on
 * real entries that each test creates through the ScratchDir fixture. path() turns a name into a
 * path in the test's own directory, and dir_ is that directory itself. Results are compared as
 * whole lists, so a missing, extra or misplaced name fails the test.
 */
#include "platform/dir_search.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "scratch_dir.h"

namespace {

using DirSearchTest = ScratchDir;

// The pattern *.* takes names without a dot, and SPOOL*.* takes the bare SPOOL, so the .* at the
// end must not demand a dot. Letter case does not count. A pattern without wildcards has to cover
// the whole name: file does not match file.txt.
TEST(DosWildcard, MatchesAsADosSearchDoes) {
    struct Case {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"0A1B2C3D.PKT", "*.*", true},
        {"noext", "*.*", true},
        {"a.b.c", "*.*", true},
        {"x.pkt", "*.PKT", true},
        {"x.pkt", "*.zer", false},
        {"SPOOLED.TXT", "SPOOL*.*", true},
        {"SPOOL", "SPOOL*.*", true},
        {"other", "SPOOL*.*", false},
        {"ab", "a?", true},
        {"abc", "a?", false},
        {"file.txt", "FILE.TXT", true},
        {"file.txt", "file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " ~ " + c.pattern);
        EXPECT_EQ(platform::matchesDosWildcard(c.name, c.pattern), c.matches);
    }
}

TEST_F(DirSearchTest, FindsOnlyPlainFilesInByteOrder) {
    writeFile("b.pkt", "");
    writeFile("A.PKT", "");
    writeFile("noext", "");
    writeFile(".hidden", "");
    std::filesystem::create_directory(path("subdir"));
    std::filesystem::create_symlink(path("b.pkt"), path("link-to-file"));
    std::filesystem::create_symlink(path("subdir"), path("link-to-dir"));
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
    int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string socketPath = path("socket");
    // The strict comparison leaves room for a zero byte: copy() adds none, and the one that ends
    // the path comes from the zeroed address.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

    // A link counts when it leads to a plain file. Upper case sorts first, as A is 41 hex and b is
    // 62 hex.
    std::vector<std::string> expected = {"A.PKT", "b.pkt", "link-to-file", "noext"};
    EXPECT_EQ(platform::findPlainFiles(dir_ + "/*.*"), expected);
    EXPECT_EQ(platform::findPlainFiles(dir_ + "\\*.*"), expected);
    // The sweeps that delete what they find never see a link.
    EXPECT_EQ(platform::findPlainFilesNotLinks(dir_ + "/*.*"),
              (std::vector<std::string>{"A.PKT", "b.pkt", "noext"}));
    close(sock);
}

TEST_F(DirSearchTest, PatternWithoutSeparatorNamesFilesBesideTheDirectory) {
    std::filesystem::create_directory(path("SPOOL"));
    writeFile("SPOOL/inside.pkt", "");
    writeFile("SPOOLX.PKT", "");
    // The last separator splits directory from pattern, so this searches the scratch directory and
    // finds neither SPOOL nor the file in it.
    EXPECT_EQ(platform::findPlainFiles(path("SPOOL*.*")), std::vector<std::string>{"SPOOLX.PKT"});
    EXPECT_EQ(platform::findPlainFiles(path("spool/*.*")), std::vector<std::string>{"inside.pkt"});
}

TEST_F(DirSearchTest, MissingDirectoryGivesNothing) {
    EXPECT_TRUE(platform::findPlainFiles(path("missing/*.*")).empty());
    // The listing tells a directory it cannot read from an empty one.
    std::vector<std::string> names{"stale"};
    // The stale entry shows that the list is cleared even when the listing fails.
    EXPECT_FALSE(platform::listPlainFiles(path("missing/*.*"), names));
    EXPECT_TRUE(names.empty());
    std::filesystem::create_directory(path("empty"));
    EXPECT_TRUE(platform::listPlainFiles(path("empty/*.*"), names));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(platform::findSubdirectories(path("missing")).empty());
}

TEST_F(DirSearchTest, FindsSubdirectoriesWithoutHiddenOnes) {
    std::filesystem::create_directory(path("b"));
    std::filesystem::create_directory(path("A"));
    std::filesystem::create_directory(path(".hidden"));
    std::filesystem::create_symlink(path("b"), path("link-to-dir"));
    writeFile("file", "");
    std::filesystem::create_directory(path("A/inner"));
    // The search stays on one level: inner, which lies in A, is missing here.
    const std::vector<std::string> expected = {"A", "b", "link-to-dir"};
    EXPECT_EQ(platform::findSubdirectories(dir_), expected);
    EXPECT_EQ(platform::findSubdirectories(dir_ + "/"), expected);
    EXPECT_EQ(platform::findSubdirectories(path("a")), std::vector<std::string>{"inner"});
}

}  // namespace
