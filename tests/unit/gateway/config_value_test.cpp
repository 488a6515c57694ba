/*
 * Checks three helpers that build on each other: one trims a configuration line, one cuts it into
 * key and value, and one looks up a single key in a file. The first two work on plain strings,
 * while the lookup reads files from a scratch directory. The lookup gives an empty string for a
 * missing key, an empty value and an unopenable file alike, so callers cannot tell these apart.
 */
#include "gateway/config_value.h"

#include "scratch_dir.h"

namespace {

// Blanks are removed first and tabs second, each from the key and directly behind the first '='.
// "Origin\t = \tX" becomes "Origin\t=\tX" and then "Origin=X". Blanks inside or after the value
// stay, and without an '=' just the start of the line is trimmed.
TEST(TrimConfigLine, RemovesBlanksAndTabsAroundTheKeyOnly) {
    struct Case {
        const char* line;
        const char* expected;
    } cases[] = {
        {"kestrunename=2:240/5", "kestrunename=2:240/5"},
        {"Origin   =   Ein Gate  ", "Origin=Ein Gate  "},
        {"FileInDir     = C:\\SPOOL\\", "FileInDir=C:\\SPOOL\\"},
        {"  File In Dir = x", "FileInDir=x"},
        {"\tOrigin\t=\t\tEin\tGate\t", "Origin=Ein\tGate\t"},
        // The blank pass comes first, so a blank behind a tab after the '=' stays.
        {"Origin =\t X", "Origin= X"},
        {"Origin\t = \tX", "Origin=X"},
        {"   no equals sign  here ", "no equals sign  here "},
        {"\t  tab then blanks", "  tab then blanks"},
        {"PacketPW      = ", "PacketPW="},
        {"   =  value", "=value"},
        {"a = b = c", "a=b = c"},
        {"; comment = line", ";comment=line"},
        {"", ""},
        {"   ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::string line = c.line;
        TrimConfigLine(line);
        EXPECT_EQ(line, c.expected);
    }
}

TEST(SplitConfigLine, CutsAtTheFirstEqualsSign) {
    std::string_view key = "unchanged";
    std::string_view value = "unchanged";
    EXPECT_TRUE(SplitConfigLine("a=b=c", key, value));
    EXPECT_EQ(key, "a");
    EXPECT_EQ(value, "b=c");
    EXPECT_TRUE(SplitConfigLine("=", key, value));
    EXPECT_EQ(key, "");
    EXPECT_EQ(value, "");
    key = value = "unchanged";
    // A colon does not separate here, although loadConfig accepts one. On failure both outputs
    // keep their former contents.
    EXPECT_FALSE(SplitConfigLine("origin: Ein Gate", key, value));
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(value, "unchanged");
}

using ReadConfigValueTest = ScratchDir;

TEST_F(ReadConfigValueTest, FindsTheFirstMatchingLine) {
    // The first line with the key decides, even if its value is empty: "spaeter" is never
    // returned. Comment signs are ordinary key characters, so "; FileInDir" is the key
    // ";FileInDir" and does not match, while "#FileInDir" can be looked up.
    struct Case {
        const char* contents;
        const char* key;
        const char* expected;
    } cases[] = {
        {"FileInDir     = C:\\SPOOL\\\r\n", "FILEINDIR", "C:\\SPOOL\\"},
        {"fileindir=first/\nFILEINDIR=second/\n", "FileInDir", "first/"},
        {"FileInDir=ohne Zeilenende", "fileindir", "ohne Zeilenende"},
        {"Origin   =   Ein Gate  \r\n", "origin", "Ein Gate  "},
        {"Origin =\t X\r\n", "Origin", " X"},
        {"; FileInDir = kommentar\r\nFileInDir = echt\r\n", "FileInDir", "echt"},
        {"#FileInDir=x\r\n", "#FileInDir", "x"},
        {"FileInDir: C:\\SPOOL\\\r\n", "FileInDir", ""},
        {"FileInDir\r\n", "FileInDir", ""},
        {"FileInDir =\r\nFileInDir = spaeter\r\n", "FileInDir", ""},
        {"Gr\x81n = ja\r\n", "GR\x9AN", "ja"},
        {"File In Dir = x\r\n", "FileInDir", "x"},
        {"\r\n\r\nUser = u.txt\r\n", "User", "u.txt"},
        {"KeyX = 1\r\n", "Key", ""},
        // A Ctrl-Z byte is an ordinary character here.
        {"A = 1\x1A\r\nB = 2\r\n", "B", "2"},
        {"", "FileInDir", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.contents);
        writeFile("KESTRUNE.CFG", c.contents);
        EXPECT_EQ(ReadConfigValue(path("KESTRUNE.CFG"), c.key), c.expected);
    }
}

TEST_F(ReadConfigValueTest, CutsTheValueTo200AndTheLineTo255Characters) {
    // The line has 9 + 230 = 239 characters, below the line limit, so the cut to 200 comes from
    // the value limit alone.
    const std::string longValue(230, 'v');
    writeFile("a.cfg", "Origin = " + longValue + "\r\n");
    EXPECT_EQ(ReadConfigValue(path("a.cfg"), "Origin"), std::string(200, 'v'));

    // Only the first 255 characters of a line are read, so the '=' at 260 is never seen.
    writeFile("b.cfg", std::string(258, 'k') + " = x\r\nkkk = second\r\n");
    EXPECT_EQ(ReadConfigValue(path("b.cfg"), std::string(258, 'k')), "");
    EXPECT_EQ(ReadConfigValue(path("b.cfg"), std::string(255, 'k')), "");
    EXPECT_EQ(ReadConfigValue(path("b.cfg"), "kkk"), "second");

    // Blanks at the start count toward the 255 before they are trimmed away.
    writeFile("c.cfg", std::string(250, ' ') + "Key = abcdefghij\r\n");
    // 250 blanks and "Key =" are exactly 255 characters, so nothing of the value is read.
    EXPECT_EQ(ReadConfigValue(path("c.cfg"), "Key"), "");
    writeFile("d.cfg", std::string(245, ' ') + "Key=abcdefghij\r\n");
    // 245 blanks and "Key=" take 249 characters, which leaves 6 for the value.
    EXPECT_EQ(ReadConfigValue(path("d.cfg"), "Key"), "abcdef");
}

TEST_F(ReadConfigValueTest, FindsTheFileWhateverItsLetterCase) {
    writeFile("kestrune.cfg", "FileInDir = spool/\n");
    // The lookup gets a bare file name here, so it depends on the current directory.
    enter();
    EXPECT_EQ(ReadConfigValue("KESTRUNE.CFG", "FILEINDIR"), "spool/");
}

TEST_F(ReadConfigValueTest, UnopenableFileGivesAnEmptyValue) {
    EXPECT_EQ(ReadConfigValue(path("missing.cfg"), "FileInDir"), "");
    std::filesystem::create_directory(path("dir.cfg"));
    EXPECT_EQ(ReadConfigValue(path("dir.cfg"), "FileInDir"), "");
}

}  // namespace
