// The directory fields of the paths dialog in the memory screen: what can be typed, when the
// directory check runs, its questions, and the directories it creates in the scratch directory.
#include <string>

#include "setup/setup_menu.h"
#include "setup_test_support.h"
#include "tui/commands.h"

namespace {

using tui::AltKeyFor;

class PathFieldTest : public SetupScreenTest {
protected:
    // The paths dialog open, the ZConnect field focused and empty (its directory exists).
    void OpenPaths(const std::string& config =
                       "ZCOutDir = @\r\nFidoOutDir = @\r\n"
                       "FileInDir = @\r\n") {
        writeFile("KESTRUNE.CFG", config);
        Start();
        screen.Idle(2).Press(tui::kbEnter).Command(cmPathSettings);
    }

    // The text of the ZConnect field as shown (dialog at (11,3), field at (20,2)).
    std::string ZcField() const {
        const std::string row = screen.RowText(Row(3 + 2));
        const size_t end = row.find_last_not_of(' ', 11 + 57);
        return end <= 11 + 20 ? "" : row.substr(11 + 21, end - (11 + 21) + 1);
    }
    bool Asked() const { return screen.Find("Directory existiert nicht.").has_value(); }
    bool Refused() const { return screen.Find("Verzeichnisname").has_value(); }
    uint16_t Focused() const { return app->GetHelpCtx(); }
};

TEST_F(PathFieldTest, TypedLettersKeepTheirCaseAndOnlyDirectoryCharactersAreTaken) {
    OpenPaths();
    // Blanks and '*' are dropped; a backslash is shown as '/'; umlauts of either case are taken.
    screen.TypeText("c:\\gate\\Zc out*\x84\x94\x81\xE1\x8E\x99\x9A/x")
        .Check([this] { EXPECT_EQ(ZcField(), "c:/gate/Zcout\x84\x94\x81\xE1\x8E\x99\x9A/x"); })
        // A terminal paste is filtered alike.
        .Press(tui::kbEnd)
        .Paste("/aB c\\d")
        .Check(
            [this] { EXPECT_EQ(ZcField(), "c:/gate/Zcout\x84\x94\x81\xE1\x8E\x99\x9A/x/aBc/d"); })
        .Press(tui::kbEsc)
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(PathFieldTest, TabAppendsTheSeparatorAndYesCreatesTheDirectories) {
    OpenPaths();
    screen.TypeText("gate\\zcout")
        .Press(tui::kbTab)
        .Check([this] {
            EXPECT_TRUE(Asked());
            EXPECT_EQ(ZcField(), "gate/zcout/");
        })
        .Press(tui::kbEnter)  // Yes has the focus
        .Check([this] {
            EXPECT_FALSE(Asked());
            EXPECT_TRUE(exists("gate/zcout"));
            EXPECT_EQ(Focused(), 20003);
        })
        // Cancelling the dialog afterwards leaves the directories.
        .Press(tui::kbEsc)
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_TRUE(exists("gate/zcout"));
    EXPECT_EQ(readFile("KESTRUNE.CFG"), "ZCOutDir = @\r\nFidoOutDir = @\r\nFileInDir = @\r\n");
}

TEST_F(PathFieldTest, NoKeepsTheFocusOnTheFieldWithTheError) {
    OpenPaths();
    screen.TypeText("nope")
        .Press(tui::kbShiftTab)
        .Press(AltKeyFor('n'))
        .Check([this] { EXPECT_TRUE(Refused()); })
        .Press(tui::kbEnter)
        .Check([this] {
            EXPECT_EQ(Focused(), 20002);
            EXPECT_EQ(ZcField(), "nope/");
        })
        // Answering No and pressing Enter asks again; Esc then closes without saving.
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_TRUE(Asked()); })
        .Press(AltKeyFor('n'))
        .Press(tui::kbEnter)
        .Press(tui::kbEsc)
        .Check([this] { EXPECT_FALSE(screen.Find("Kestrune-Setup - Pfade")); })
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_FALSE(exists("nope"));
    EXPECT_EQ(readFile("KESTRUNE.CFG"), "ZCOutDir = @\r\nFidoOutDir = @\r\nFileInDir = @\r\n");
}

// An empty directory is the gateway directory: it is neither asked about nor made "/".
TEST_F(PathFieldTest, AnEmptiedFieldStaysEmptyAndIsAccepted) {
    OpenPaths("ZCOutDir = HAVE/\r\nFidoOutDir = @\r\nFileInDir = @\r\n");
    ASSERT_EQ(mkdir(path("HAVE").c_str(), 0755), 0);
    screen.Press(tui::kbBack)
        .Press(tui::kbTab)
        .Check([this] {
            EXPECT_FALSE(Asked());
            EXPECT_FALSE(Refused());
            EXPECT_EQ(ZcField(), "");
            EXPECT_EQ(Focused(), 20003);
        })
        .Press(tui::kbEsc)
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(PathFieldTest, SeventyNineCharactersWithoutSeparatorAreRefused) {
    OpenPaths();
    screen.TypeText(std::string(79, 'A'))
        .Press(tui::kbTab)
        .Check([this] {
            EXPECT_FALSE(Asked());
            EXPECT_TRUE(Refused());
        })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_EQ(Focused(), 20002); })
        .Press(tui::kbEsc)
        .Command(tui::cmQuit);
    app->Run();
}

TEST_F(PathFieldTest, TheCheckRunsOnTabAndOkButNotOnAHotKey) {
    OpenPaths();
    // Leaving by a label's hot key does not check; OK checks every directory field.
    screen.TypeText("one")
        .Press(AltKeyFor('f'))
        .Check([this] {
            EXPECT_FALSE(Asked());
            EXPECT_EQ(Focused(), 20003);
        })
        .TypeText("two")
        .Press(AltKeyFor('u'))
        .Check([this] { EXPECT_FALSE(Asked()); })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_TRUE(Asked()); })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_TRUE(Asked()); })
        .Press(tui::kbEnter)
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_TRUE(exists("one"));
    EXPECT_TRUE(exists("two"));
    const std::string file = readFile("KESTRUNE.CFG");
    EXPECT_NE(file.find("ZCOutDir      = one/\r\n"), std::string::npos);
    EXPECT_NE(file.find("FidoOutDir    = two/\r\n"), std::string::npos);
    EXPECT_NE(file.find("FileInDir     = @/\r\n"), std::string::npos);
}

}  // namespace
