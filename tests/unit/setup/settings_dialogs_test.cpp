// The settings dialogs in the memory screen: their layout row by row, the Tab order, the
// validators, the masked password, the hot keys, and a whole edit by keys seen in the file.
#include <string>
#include <vector>

#include "platform/console.h"
#include "setup/setup_menu.h"
#include "setup_test_support.h"
#include "tui/commands.h"
#include "tui/palette.h"

namespace {

using tui::AltKeyFor;

// RowText gives one CP437 byte per screen cell, while the literals in this file are UTF-8. A row
// has to be cut by column first and converted afterwards: a frame character such as ║ is one byte
// before the conversion and three after it, so byte offsets would no longer match columns.
std::string Utf8(const std::string& cp437) {
    return platform::encodeForConsole(cp437, platform::ConsoleEncoding::Utf8);
}

// A configuration that names every value, so that the dialogs show no scratch paths.
constexpr const char* FullConfig =
    "KestruneName  = meinebox\r\n"
    "GateID        = FG\r\n"
    "ZCBoxName     = MEINEBOX.ZER\r\n"
    "Origin        = Beispiel-Gateway MEINEBOX\r\n"
    "ZCOutDir      = /gw/ZCOUT/\r\n"
    "FidoOutDir    = /gw/FIDOOUT/\r\n"
    "FileInDir     = /gw/SPOOL/\r\n"
    "User          = /gw/USER.TXT\r\n"
    "Areas         = /gw/AREAS.TXT\r\n"
    "OrlivanLog    = /gw/orlivan.log\r\n"
    "BrisoltLog    = /gw/brisolt.log\r\n"
    "Flags         = ConvertDot\r\n"
    "ZCBoxAddress  = 2:240/5\r\n"
    "PacketEMP     = 2:240/1\r\n"
    "PacketPW      = geheim\r\n"
    "FidoBretter   = /FIDO/\r\n"
    "MaxLen        = 100000\r\n";

// The steps sent to the screen are queued, and the checks among them run inside app->Run(). A test
// therefore opens its dialog, lists keys and checks in order, queues the quit command and calls
// Run; what it expects in the file is read after that.
class SettingsDialogTest : public SetupScreenTest {
protected:
    // The base class goes first, because it destroys the application before it asks for the
    // screen's verdict. The palette mode belongs to no single application, so it is put back by
    // hand; otherwise a test in other colours could change what the next one sees.
    void TearDown() override {
        SetupScreenTest::TearDown();
        tui::SetPaletteMode(tui::ColourMode::Colour);
    }

    // Starts the application, past the about box, with the dialog of the command open.
    void OpenDialog(uint16_t command) {
        // Start must come before the steps, since it builds the application they are meant for. No
        // key has been handled when this function returns: the steps wait for Run, so a test can
        // go on appending to the same script.
        Start();
        screen.Idle(2).Press(tui::kbEnter).Command(command);
    }

    // The focused view's help context (0 for the buttons, which have none).
    uint16_t Focused() const { return app->GetHelpCtx(); }
};

// The ticks follow from the one flag in FullConfig: ConvertDot ticks the last switch, and
// Pointremapping is ticked because NoPoints is absent. The password shows one star for each of the
// six letters of "geheim". The ► after Gate-Organisation marks text that goes on beyond the input
// line.
TEST_F(SettingsDialogTest, GeneralDialogRowByRow) {
    writeFile("KESTRUNE.CFG", FullConfig);
    OpenDialog(cmGeneralSettings);
    // The dialog lies at (0,2)-(80,19) on the desktop.
    const char* rows[] = {
        "╔═[■]═══════════════════════════ Kestrune-Setup ══╤════════════════════════════╗",
        "║ Namen und Adressen:                             │ Schalter:                  ║",
        "║ Kestrune-Adresse : meinebox                     │  [ ] Splitten von Msgs     ║",
        "║ Fidodomain       : .fidonet.org                 │  [ ] Areafix-Hack          ║",
        "║ Kestrune-ID      : FG                           │  [X] Pointremapping        ║",
        "║ Mailbox-Adresse  : MEINEBOX.ZER                 │  [ ] Mausnetz wandeln      ║",
        "║ Gate-Organisation: Fidonet (private BBS networ► │  [ ] Spezialpaket          ║",
        "║ Standard Origin  : Beispiel-Gateway MEINEBOX    │  [X] Brett \".\" nach \"_\"    ║",
        "╟─────────────────────────────────────────────────┼────────────────────────────╢",
        "║ Fido-Paket Adressen:                            │                            ║",
        "║ Gate-Addresse    : 2:240/5                      │                            ║",
        "║ PKT Boss-Adresse : 2:240/1                      │                            ║",
        "║ PKT Abs.-Adresse :                              │                            ║",
        "║ Fidobrettname    : /FIDO/                       │                            ║",
        "║ PKT Passwort     : ******                       │   Cancel ▄          Ok   ▄ ║",
        "║ Max Bytes pro Msg: 100000                       │   ▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀ ║",
        "╚═════════════════════════════════════════════════╧════════════════════════════╝",
    };
    // The check refers to rows without copying it. That works because Run, at the end of this
    // test, plays the script while the array still exists.
    screen.Check([&] {
        for (int y = 0; y < 17; ++y) {
            SCOPED_TRACE(y);
            // With y = 4 this reads desktop row 6, which is screen row 7, the Kestrune-ID line.
            // The dialog is as wide as the screen, so whole rows are compared.
            EXPECT_EQ(Utf8(screen.RowText(Row(2 + y))), rows[y]);
        }
        // The field widths: the input lines end where their bounds end.
        EXPECT_EQ(screen.CellAt(20, Row(4)).attr, screen.CellAt(48, Row(4)).attr);
        // A change of attribute between two neighbouring cells marks the end of an input line:
        // here column 48 still belongs to the field and column 49 does not.
        EXPECT_NE(screen.CellAt(49, Row(4)).attr, screen.CellAt(48, Row(4)).attr);
        EXPECT_EQ(screen.CellAt(23, Row(6)).attr, screen.CellAt(20, Row(6)).attr);
        // The two-character ID field fills columns 20 to 23: a blank, the two characters and
        // another blank.
        EXPECT_NE(screen.CellAt(24, Row(6)).attr, screen.CellAt(20, Row(6)).attr);
        // The Max Bytes line ends at column 30, which gives it eleven cells: a blank, nine digits
        // and one cell for the mark of more text.
        EXPECT_NE(screen.CellAt(31, Row(17)).attr, screen.CellAt(30, Row(17)).attr);
        EXPECT_EQ(Focused(), 20014);
    });
    screen.Press(tui::kbEsc).Command(tui::cmQuit);
    app->Run();
}

TEST_F(SettingsDialogTest, PathsDialogRowByRow) {
    writeFile("KESTRUNE.CFG", FullConfig);
    OpenDialog(cmPathSettings);
    // The dialog lies at (11,3)-(71,18) on the desktop.
    const char* rows[] = {
        "╔═[■]═════════════ Kestrune-Setup - Pfade ═════════════════╗",
        "║ Directorys für Puffer & Pakete:                          ║",
        "║ ZConnect-Out Pfad: /gw/ZCOUT/                            ║",
        "║ Fido-Out Pfad    : /gw/FIDOOUT/                          ║",
        "║ Spool Pfad       : /gw/SPOOL/                            ║",
        "╟──────────────────────────────────────────────────────────╢",
        "║ Konfigurations-Dateien/Logfiles:                         ║",
        "║ User-Datei       : /gw/USER.TXT                          ║",
        "║ Bretter-Datei    : /gw/AREAS.TXT                         ║",
        "║ ZConnect Logfile : /gw/orlivan.log                       ║",
        "║ Fido Logfile     : /gw/brisolt.log                       ║",
        "╟──────────────────────────────────────────────────────────╢",
        "║  Cancel ▄                                         Ok   ▄ ║",
        "║  ▀▀▀▀▀▀▀▀                                       ▀▀▀▀▀▀▀▀ ║",
        "╚══════════════════════════════════════════════════════════╝",
    };
    screen.Check([&] {
        for (int y = 0; y < 15; ++y) {
            SCOPED_TRACE(y);
            // The dialog covers 60 columns from column 11 on, so the desktop on both sides is cut
            // off. The cut is made before the conversion, while a column is still one byte.
            EXPECT_EQ(Utf8(screen.RowText(Row(3 + y)).substr(11, 60)), rows[y]);
        }
        EXPECT_EQ(Focused(), 20002);
    });
    screen.Press(tui::kbEsc).Command(tui::cmQuit);
    app->Run();
}

TEST_F(SettingsDialogTest, GroupHeadingsInYellowOnGreyWithColoursOnly) {
    struct Case {
        tui::ColourMode mode;
        bool ownColour;
    } cases[] = {
        {tui::ColourMode::Colour, true},
        {tui::ColourMode::BlackWhite, false},
        {tui::ColourMode::Monochrome, false},
    };
    writeFile("KESTRUNE.CFG", FullConfig);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Start builds the new application before the assignment in it releases the old one.
        // Without this reset, two applications would exist on the same screen for a moment, the
        // older one made under the previous colours.
        app.reset();
        screen.SetColours(c.mode);
        OpenDialog(cmGeneralSettings);
        screen.Check([&] {
            // Column 3 falls on a letter inside each heading: Row(3) holds "Namen und Adressen:"
            // and Row(11) holds "Fido-Paket Adressen:".
            const uint8_t first = screen.CellAt(3, Row(3)).attr;
            const uint8_t second = screen.CellAt(3, Row(11)).attr;
            // Otherwise the dialog's static-text colour (entry 37 of the application palette).
            const uint8_t expected = c.ownColour ? 0x7E : tui::ApplicationPalette(c.mode)[36];
            // 0x7E is yellow (14) on light grey (7). In the other two modes the heading has no
            // colour of its own; entry 37 is counted from one, hence index 36.
            EXPECT_EQ(first, expected);
            EXPECT_EQ(second, expected);
        });
        screen.Press(tui::kbEsc).Command(tui::cmQuit);
        app->Run();
    }
}

// The general dialog has fifteen stops, thirteen with a help context and two buttons that report
// 0, so the sixteenth reading must be the first stop again. The paths dialog has seven and two, so
// its tenth reading closes the circle.
TEST_F(SettingsDialogTest, TabOrderIsTheOrderOfTheTable) {
    writeFile("KESTRUNE.CFG", "ZCOutDir = @a\r\nFidoOutDir = @b\r\nFileInDir = @c\r\n");
    OpenDialog(cmGeneralSettings);
    std::vector<uint16_t> general;
    for (int i = 0; i < 16; ++i) {
        // The focus is recorded before each Tab, which makes the first entry the view focused on
        // opening. The vectors fill up during Run and can be compared only after it.
        screen.Check([&] { general.push_back(Focused()); }).Press(tui::kbTab);
    }
    // The application is already past its about box, so the second dialog needs just its command
    // and not OpenDialog, which would build a new application.
    screen.Press(tui::kbEsc).Command(cmPathSettings);
    std::vector<uint16_t> paths;
    for (int i = 0; i < 10; ++i) {
        screen.Check([&] { paths.push_back(Focused()); }).Press(tui::kbTab);
    }
    screen.Press(tui::kbEsc).Command(tui::cmQuit);
    app->Run();
    EXPECT_EQ(general,
              (std::vector<uint16_t>{20014, 20020, 20016, 20015, 20010, 20009, 20011, 20012, 20013,
                                     20018, 20017, 20019, 20021, 0, 0, 20014}));
    EXPECT_EQ(paths, (std::vector<uint16_t>{20002, 20003, 20004, 20007, 20008, 20005, 20006, 0, 0,
                                            20002}));
}

TEST_F(SettingsDialogTest, GateIdTakesTwoCharactersInCapitalsAndOneIsRefused) {
    // A GateID the converters refuse shows the one they use instead.
    writeFile("KESTRUNE.CFG", "GateID = \r\n");
    OpenDialog(cmGeneralSettings);
    // Two Tabs lead from the address over the domain to the ID. Of "a1b" the field keeps "A1": the
    // first key replaces the "--", letters become capitals and the third character no longer fits.
    // Backspace then leaves "A", which is too short for OK.
    screen.Press(tui::kbTab)
        .Press(tui::kbTab)
        .Check([this] { EXPECT_EQ(screen.RowText(Row(6)).substr(20, 4), " -- "); })
        .TypeText("a1b")
        .Check([this] { EXPECT_EQ(screen.RowText(Row(6)).substr(20, 4), " A1 "); })
        .Press(tui::kbBack)
        .Press(tui::kbEnter)
        .Check([this] {
            EXPECT_TRUE(screen.Find("Input does not conform to picture:"));
            EXPECT_TRUE(screen.Find("!!"));
        })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_EQ(Focused(), 20016); })
        // Emptied, the field is accepted; Yes to the question about the empty required fields.
        .Press(tui::kbBack)
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_TRUE(screen.Find("Leer: Kestrune-Adresse,")); })
        .Press(tui::kbEnter)
        .Command(tui::cmQuit);
    app->Run();
    // The padded name proves that OK wrote the line, because the file started with "GateID = " and
    // a single space.
    EXPECT_NE(readFile("KESTRUNE.CFG").find("GateID        = \r\n"), std::string::npos);
}

// The values tried are 0, then 8191, one below the lower bound, and at last 65536, which is
// accepted. The Esc in between discards the dialog, so the second opening starts from the
// unchanged configuration.
TEST_F(SettingsDialogTest, MaxLenTakesDigitsAndAValueInItsRange) {
    writeFile("KESTRUNE.CFG", "MaxLen = abc\r\nGateID = FG\r\n");
    OpenDialog(cmGeneralSettings);
    // A MaxLen read as 0 is shown as "0" and refused on OK; Cancel still closes.
    screen.Check([this] { EXPECT_EQ(screen.RowText(Row(17)).substr(20, 4), " 0  "); })
        .Press(tui::kbEnter)
        .Check([this] {
            // The upper bound is looked for separately, so the check does not depend on where the
            // message breaks its lines.
            EXPECT_TRUE(screen.Find("Value not in the range 8192 to") && screen.Find("999999999"));
        })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_EQ(Focused(), 20019); })
        .TypeText("x8191")
        .Check([this] { EXPECT_EQ(screen.RowText(Row(17)).substr(21, 5), "8191 "); })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_TRUE(screen.Find("Value not in the range")); })
        .Press(tui::kbEnter)
        .Press(tui::kbEsc)
        .Check([this] { EXPECT_FALSE(screen.Find("Kestrune-Setup")); })
        .Command(cmGeneralSettings)
        .Press(AltKeyFor('y'))
        .TypeText("65536")
        .Press(tui::kbEnter)
        .Press(tui::kbEnter)
        .Command(tui::cmQuit);
    app->Run();
    // After the new value, the first Enter presses OK and the second answers the question about
    // the empty required fields, as the address is missing here.
    EXPECT_NE(readFile("KESTRUNE.CFG").find("MaxLen        = 65536\r\n"), std::string::npos);
}

// A MaxLen with more digits than the field takes is shown whole and refused on OK, never cut
// to other digits that OK would write back.
TEST_F(SettingsDialogTest, AMaxLenLongerThanTheFieldIsShownWholeAndRefused) {
    // 2000000000 has ten digits and the field takes nine. The text is kept in a variable so that
    // the file can be compared with it at the end.
    const std::string original = "MaxLen = 2000000000\r\nGateID = FG\r\n";
    writeFile("KESTRUNE.CFG", original);
    OpenDialog(cmGeneralSettings);
    // The first nine digits and the mark of more text to the right.
    screen.Check([this] { EXPECT_EQ(screen.RowText(Row(17)).substr(20, 11), " 200000000\x10"); })
        .Press(tui::kbEnter)
        .Check([this] {
            EXPECT_TRUE(screen.Find("Value not in the range 8192 to"));
            EXPECT_TRUE(screen.Find("Kestrune-Setup"));
        })
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_EQ(Focused(), 20019); })
        .Press(tui::kbEsc)
        .Command(tui::cmQuit);
    app->Run();
    // The comparison covers the whole file. Even rewriting the same value would fail it, because
    // written lines have padded names.
    EXPECT_EQ(readFile("KESTRUNE.CFG"), original);
}

TEST_F(SettingsDialogTest, AltKFocusesTheKestruneAddressAndEnterPressesOk) {
    writeFile("KESTRUNE.CFG", "KestruneName = alt\r\n");
    OpenDialog(cmGeneralSettings);
    // The address has the focus when the dialog opens, so the focus is first moved away to the
    // domain; otherwise Alt+K would have nothing to show.
    screen.Press(AltKeyFor('d'))
        .Check([this] { EXPECT_EQ(Focused(), 20020); })
        .Press(AltKeyFor('k'))
        .Check([this] {
            EXPECT_EQ(Focused(), 20014);
            // The title is still on the screen, so Alt+K moved the focus and did not press the Ok
            // button.
            EXPECT_TRUE(screen.Find("Kestrune-Setup"));
        })
        // A typed k goes into the field, not to the button.
        .TypeText("k2:240/5")
        .Press(tui::kbEnter)
        .Press(tui::kbEnter)
        .Check([this] { EXPECT_FALSE(screen.Find("Kestrune-Setup")); })
        .Command(tui::cmQuit);
    app->Run();
    EXPECT_NE(readFile("KESTRUNE.CFG").find("KestruneName  = k2:240/5\r\n"), std::string::npos);
}

TEST_F(SettingsDialogTest, AWholeEditByKeysIsInTheFileAfterOk) {
    writeFile("KESTRUNE.CFG", "; alt\r\nmap = *@a *@b\r\nFlags = NoPoints\r\n");
    OpenDialog(cmGeneralSettings);
    screen
        .Check([this] {
            // The NoPoints flag in the file shows up as an unticked Pointremapping box. The later
            // steps tick it: Alt+S reaches the first switch, Space ticks splitting, and two Downs
            // lead to the third switch.
            EXPECT_NE(Utf8(screen.RowText(Row(6))).find("[ ] Pointremapping"), std::string::npos);
        })
        .TypeText("2:240/5")
        .Press(tui::kbTab)
        .Press(tui::kbTab)
        .TypeText("kg")
        .Press(AltKeyFor('p'))
        .TypeText("geheim")
        .Check([this] { EXPECT_EQ(screen.RowText(Row(16)).substr(21, 7), "****** "); })
        // The switches: Space ticks the focused one, the arrows move.
        .Press(AltKeyFor('s'))
        .TypeText(" ")
        .Press(tui::kbDown)
        .Press(tui::kbDown)
        .TypeText(" ")
        .Press(tui::kbEnter)
        .Press(tui::kbEnter)
        .Command(tui::cmQuit);
    app->Run();
    // The file is compared as a whole, so a line written for a field left empty would fail the
    // test as well. The map line, which this dialog does not show, has to survive the edit.
    const std::string file = readFile("KESTRUNE.CFG");
    // Only the changed fields; switching point remapping on drops the NoPoints line.
    EXPECT_EQ(file,
              "KestruneName  = 2:240/5\r\n"
              "GateID        = KG\r\n"
              "Flags         = Splitting\r\n"
              "PacketPW      = geheim\r\n"
              "map=*@a *@b\r\n");
}

TEST_F(SettingsDialogTest, TheLogFieldsTakeSeventyAndSeventyNineCharacters) {
    writeFile("KESTRUNE.CFG",
              "OrlivanLog =\r\nBrisoltLog =\r\nZCOutDir=@\r\nFidoOutDir=@\r\n"
              "FileInDir=@\r\n");
    OpenDialog(cmPathSettings);
    // Ninety characters are more than either field takes, so the lengths found in the file are the
    // fields' own limits: 70 for the ZConnect log and 79 for the Fido log.
    screen.Press(AltKeyFor('c'))
        .TypeText(std::string(90, 'a'))
        .Press(AltKeyFor('l'))
        .TypeText(std::string(90, 'b'))
        .Press(tui::kbEnter)
        .Command(tui::cmQuit);
    app->Run();
    const std::string file = readFile("KESTRUNE.CFG");
    // The line end belongs to the text searched for. Without it, a value of 71 or more characters
    // would match too.
    EXPECT_NE(file.find("OrlivanLog    = " + std::string(70, 'a') + "\r\n"), std::string::npos);
    EXPECT_NE(file.find("BrisoltLog    = " + std::string(79, 'b') + "\r\n"), std::string::npos);
}

}  // namespace
