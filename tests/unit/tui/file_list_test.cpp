/*
 * Checks the directory listing, path normalising and name interpretation that a file dialog needs,
 * without any screen. The listing and typed-name tests work on real entries in a scratch
 * directory, so letter case, links and special files come from the file system. Path normalising
 * is tested on plain strings and needs no files. Expected results are whole lists or paths, so
 * order and spelling count as well as presence.
 */
#include "tui/file_list.h"

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace {

using FileListTest = ScratchDir;
using tui::DialogName;

// Folds the directory flag into the name, so one comparison covers names, flags and order.
// Directory names already end in a slash: SPOOL becomes "SPOOL/(d)".
std::vector<std::string> Names(const std::vector<tui::FileEntry>& entries) {
    std::vector<std::string> names;
    for (const tui::FileEntry& entry : entries) {
        names.push_back(entry.name + (entry.directory ? "(d)" : ""));
    }
    return names;
}

// Capitals sort before small letters within each group. Dot names and the pipe are left out, and a
// link to a directory counts as a directory. The wildcard ignores case and filters files only;
// "*.*" also takes NOEXT, which has no dot.
TEST_F(FileListTest, ListsMatchingFilesThenDirectoriesThenTheParent) {
    writeFile("USER.TXT", "");
    writeFile("areas.txt", "");
    writeFile("KESTRUNE.CFG", "");
    writeFile("NOEXT", "");
    writeFile(".hidden", "");
    std::filesystem::create_directory(path("SPOOL"));
    std::filesystem::create_directory(path("b.dir"));
    std::filesystem::create_directory(path(".git"));
    std::filesystem::create_symlink(path("SPOOL"), path("linked"));
    ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);

    EXPECT_EQ(Names(tui::ListDirectory(dir_, "*.*")),
              (std::vector<std::string>{"KESTRUNE.CFG", "NOEXT", "USER.TXT", "areas.txt",
                                        "SPOOL/(d)", "b.dir/(d)", "linked/(d)", "../(d)"}));
    EXPECT_EQ(Names(tui::ListDirectory(dir_ + "/", "*.txt")),
              (std::vector<std::string>{"USER.TXT", "areas.txt", "SPOOL/(d)", "b.dir/(d)",
                                        "linked/(d)", "../(d)"}));
    // The root has no parent, so its list must not end in "../".
    EXPECT_NE(Names(tui::ListDirectory("/", "no-such-name")).back(), "../(d)");
    // A directory that cannot be read still offers the parent, so the list is not empty.
    EXPECT_EQ(Names(tui::ListDirectory(dir_ + "/missing", "*.*")),
              std::vector<std::string>{"../(d)"});
}

// Each ".." removes the part before it, so "/a/b/../c" becomes "/a/c", and at the root it has no
// effect. Trailing slashes go, except for the root itself.
TEST(NormalisePath, TakesOutDotsAndDoubledSeparators) {
    struct Case {
        const char* path;
        const char* normal;
    } cases[] = {
        {"/a/b/../c", "/a/c"}, {"/a/./b//", "/a/b"},       {"/..", "/"}, {"/", "/"},
        {"/a/b/../..", "/"},   {"/a/b/c/../../d", "/a/d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(tui::NormalisePath(c.path), c.normal);
    }
}

// A name that exists in another case takes its spelling from the disk: "spool" gives Spool. One
// that does not exist is a File, kept as typed. A backslash separates like a slash, and empty
// input means the current directory.
TEST_F(FileListTest, TypedNamesAreFilesDirectoriesOrWildcards) {
    std::filesystem::create_directory(path("Spool"));
    writeFile("KESTRUNE.CFG", "");
    struct Case {
        const char* typed;
        DialogName::Kind kind;
        std::string where;  // the path, or the directory
        const char* wildcard;
    } cases[] = {
        {"kestrune.cfg", DialogName::File, path("KESTRUNE.CFG"), ""},
        {"new.txt", DialogName::File, path("new.txt"), ""},
        {"spool", DialogName::Directory, path("Spool"), ""},
        {"SPOOL\\", DialogName::Directory, path("Spool"), ""},
        {"../", DialogName::Directory, std::filesystem::path(dir_).parent_path().string(), ""},
        {"spool\\*.txt", DialogName::Wildcard, path("Spool"), "*.txt"},
        {"*.*", DialogName::Wildcard, dir_, "*.*"},
        {"", DialogName::Directory, dir_, ""},
        {"/etc/../etc/hostname", DialogName::File, "/etc/hostname", ""},
        {"spool/../a.b", DialogName::File, path("a.b"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const DialogName name = tui::InterpretDialogName(dir_, c.typed);
        EXPECT_EQ(name.kind, c.kind);
        // Only a File fills in path; the other two kinds are compared by directory.
        EXPECT_EQ(c.kind == DialogName::File ? name.path : name.directory, c.where);
        EXPECT_EQ(name.wildcard, c.wildcard);
    }
}

}  // namespace
