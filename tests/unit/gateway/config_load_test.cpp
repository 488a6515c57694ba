/*
 * Writes configuration files into a scratch area, runs loadConfig on them and checks its result,
 * its console messages and the values left in the global gatewayConfig. Most tests start from a
 * shared block of required settings and append the lines under examination, so an appended line
 * can override a required one and its line number is predictable. Errors fall into two groups:
 * fatal ones end the load with false, while warnings leave the earlier value in place and the load
 * succeeds. Tests that load more than once reset the global state in between where earlier values
 * would show through.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "converter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

const std::string Required =
    "zcoutdir=zc\r\n"
    "fidooutdir=fido\r\n"
    "zcboxaddress=2:240/5\r\n"
    "packetemp=2:240/1\r\n"
    "kestrunename=Gateway\r\n";

class ConfigLoadTest : public ConverterTest {
protected:
    // Writes the configuration file, loads it and returns the texts of the console messages.
    Texts load(const std::string& contents, const std::string& name = "kestrune.cfg") {
        // The name decides just where the contents are written. loadConfig opens
        // gatewayConfig.configFile, so a test using an unrelated name has to set that field first.
        writeFile(name, contents);
        return loadExisting();
    }
    Texts loadExisting() {
        // The success flag goes into loaded_, so that the messages can be the return value and be
        // compared in one expression.
        const std::string err = captureErr([&] { loaded_ = loadConfig(); });
        return logTexts(err);
    }

    bool loaded_ = false;
};

// The required lines without the one that begins with `key`.
std::string requiredWithout(const std::string& key) {
    std::string out;
    size_t start = 0;
    while (start < Required.size()) {
        // Relies on the newline at the end of Required. Without it, find would return npos, end
        // would wrap to 0 and the loop would start over without end.
        const size_t end = Required.find('\n', start) + 1;
        const std::string line = Required.substr(start, end - start);
        // Comparing up to and including the '=' matches the whole key, so a key that merely begins
        // another one does not drop that line.
        if (line.compare(0, key.size() + 1, key + "=") != 0) {
            out += line;
        }
        start = end;
    }
    return out;
}

TEST_F(ConfigLoadTest, RequiredSettingsAloneGiveTheDefaults) {
    EXPECT_EQ(load(Required), Texts{});
    ASSERT_TRUE(loaded_);
    const GatewayConfig& c = gatewayConfig;
    EXPECT_EQ(c.zcoutdir, "zc/");
    EXPECT_EQ(c.fidooutdir, "fido/");
    EXPECT_EQ(c.fileindir, "");
    EXPECT_EQ(c.origin, "Fido<->ZConnect Gateway");
    EXPECT_EQ(c.organisation, "Fidonet (private BBS network)");
    EXPECT_EQ(c.fidodomain, ".fidonet.org");
    EXPECT_EQ(c.maxlaenge, 14000u);
    EXPECT_EQ(c.areas, "areas.txt");
    EXPECT_EQ(c.user, "user.txt");
    EXPECT_EQ(c.gateid, "--");
    EXPECT_EQ(c.fidobretter, "/FIDO/");
    EXPECT_EQ(c.zcboxname, Texts{""});
    // Without packetabs the sender is taken from the first zcboxaddress. In the next check, zone 0
    // marks a slot that holds no address.
    EXPECT_TRUE(sameFidoAddress(c.packetabs, {2, 240, 5, ADDR_UNSET}));
    EXPECT_EQ(c.zcboxaddress[1].zone, 0);
    // The two blanks surround the box name, which is empty here.
    EXPECT_EQ(c.gateHeaderText, "FIDO --  [BRISOLT vom 29.04.1996]");
    EXPECT_FALSE(c.specialpacket || c.convertdot || c.splitting || c.areafixhack || c.nopoints ||
                 c.convertMAUS);
}

TEST_F(ConfigLoadTest, StoresEveryKey) {
    // The values are picked to show where parsing stops. An entry is cut at its first '=', so
    // "Verein=Box" survives whole, and the ';' inside the origin starts no comment. "maxlen" is
    // another spelling of maxlaenge, and its trailing word is ignored. The board prefix is put in
    // upper case and closed with a slash.
    const std::string contents = Required +
                                 "fileindir = in\\\r\n"
                                 "orlivanlog = orlivan.log\r\n"
                                 "brisoltlog = brisolt.log\r\n"
                                 "origin = Meine Box; mit Gate\r\n"
                                 "organisation = Verein=Box\r\n"
                                 "packetabs = 2:240/5.1\r\n"
                                 "zcboxname = MEINEBOX, box.zer\r\n"
                                 "fidodomain = fido.example\r\n"
                                 "areas = a.lst\r\n"
                                 "user = u.lst\r\n"
                                 "packetpw = geheim\r\n"
                                 "gateid = FG\r\n"
                                 "fidobretter = /fido/netz\r\n"
                                 "maxlen = 20000 bytes\r\n"
                                 "map = f5.n240.z2 meinebox\r\n";
    EXPECT_EQ(load(contents), Texts{});
    ASSERT_TRUE(loaded_);
    const GatewayConfig& c = gatewayConfig;
    EXPECT_EQ(c.fileindir, "in\\");
    EXPECT_EQ(c.orlivanlog, "orlivan.log");
    EXPECT_EQ(c.brisoltlog, "brisolt.log");
    EXPECT_EQ(c.origin, "Meine Box; mit Gate");
    EXPECT_EQ(c.organisation, "Verein=Box");
    EXPECT_TRUE(sameFidoAddress(c.packetabs, {2, 240, 5, 1}));
    EXPECT_TRUE(sameFidoAddress(c.packetemp, {2, 240, 1, ADDR_UNSET}));
    EXPECT_EQ(c.kestrunename, "Gateway");
    EXPECT_EQ(c.zcboxname, (Texts{"MEINEBOX", "box.zer"}));
    EXPECT_EQ(c.fidodomain, ".fido.example");
    EXPECT_EQ(c.areas, "a.lst");
    EXPECT_EQ(c.user, "u.lst");
    EXPECT_EQ(c.packetpw, "geheim");
    EXPECT_EQ(c.gateid, "FG");
    EXPECT_EQ(c.fidobretter, "/FIDO/NETZ/");
    EXPECT_EQ(c.maxlaenge, 20000u);
    // The single map line puts two entries into the table.
    EXPECT_EQ(boxRemapTable.size(), 2u);
    EXPECT_EQ(c.gateHeaderText, "FIDO FG MEINEBOX [BRISOLT vom 29.04.1996]");
}

TEST_F(ConfigLoadTest, FindsTheFileWhateverItsLetterCase) {
    load(Required, "KESTRUNE.CFG");
    EXPECT_TRUE(loaded_);
    // The first load filled this object, so it is replaced before the second name is set.
    // "Other.Cfg" then has to find other.cfg.
    gatewayConfig = GatewayConfig{};
    gatewayConfig.configFile = "Other.Cfg";
    load(Required, "other.cfg");
    EXPECT_TRUE(loaded_);
}

// The limits count the characters that get added. A directory holds 199 including its separator,
// so 250 letters become 198 plus "/". dir199 already fits and stays as it is; with an "x" behind
// it, the cut removes the "x" and leaves the backslash as the ending. The domain's 39 include its
// leading dot, and the prefix's 39 both slashes: 1 + 37 + 1.
TEST_F(ConfigLoadTest, CutsAndCompletesValues) {
    const std::string dir250(250, 'd');
    const std::string dir199 = std::string(198, 'd') + "\\";
    const struct {
        std::string line;
        // A pointer to member lets one loop check a different field for each row.
        std::string GatewayConfig::*field;
        std::string expected;
    } cases[] = {
        {"zcoutdir=" + dir250, &GatewayConfig::zcoutdir, std::string(198, 'd') + "/"},
        {"fidooutdir=" + dir199, &GatewayConfig::fidooutdir, dir199},
        {"fileindir=" + dir199 + "x", &GatewayConfig::fileindir, dir199},
        {"fileindir=c:/in/", &GatewayConfig::fileindir, "c:/in/"},
        {"orlivanlog=" + dir250, &GatewayConfig::orlivanlog, std::string(199, 'd')},
        {"user=" + dir250, &GatewayConfig::user, std::string(199, 'd')},
        {"origin=" + dir250, &GatewayConfig::origin, std::string(79, 'd')},
        {"organisation=" + dir250, &GatewayConfig::organisation, std::string(79, 'd')},
        {"kestrunename=" + dir250, &GatewayConfig::kestrunename, std::string(39, 'd')},
        {"packetpw=123456789", &GatewayConfig::packetpw, "12345678"},
        {"fidodomain=.fidonet.org", &GatewayConfig::fidodomain, ".fidonet.org"},
        {"fidodomain=fidonet.org", &GatewayConfig::fidodomain, ".fidonet.org"},
        {"fidodomain=" + dir250, &GatewayConfig::fidodomain, "." + std::string(38, 'd')},
        {"fidodomain=." + dir250, &GatewayConfig::fidodomain, "." + std::string(38, 'd')},
        {"fidobretter=/fido", &GatewayConfig::fidobretter, "/FIDO/"},
        {"fidobretter=/brett/\x84/", &GatewayConfig::fidobretter, "/BRETT/\x8E/"},
        {"fidobretter=/" + dir250, &GatewayConfig::fidobretter, "/" + std::string(37, 'D') + "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 40));
        resetConverterState();
        EXPECT_EQ(load(Required + c.line + "\r\n"), Texts{});
        EXPECT_TRUE(loaded_);
        EXPECT_EQ(gatewayConfig.*c.field, c.expected);
    }
}

TEST_F(ConfigLoadTest, StopsAtTheFirstFatalError) {
    // Except for the rows that omit a required line and the empty file, the bad line is the last
    // one, and the position computed below depends on that. Zone 0 is no parse error: 0:240/5
    // overwrites the first slot with a value that counts as empty, so it is reported at the end
    // like a missing address. An empty zcoutdir likewise wipes the earlier one.
    const struct {
        std::string contents;
        std::string message;
    } cases[] = {
        {Required + "so nicht\r\n", "Die Konfigurationsdatei ist ung\x81ltig!"},
        {Required + "zcboxaddress=2:240/5 2:240\r\n", "Ung\x81ltige zcboxaddress!"},
        {Required + "zcboxaddress=,2:240/5\r\n", "Ung\x81ltige zcboxaddress!"},
        {Required + "packetemp=2:240/1@fidonet\r\n", "Ung\x81ltiger packetemp!"},
        {Required + "packetabs=70000:1/1\r\n", "Ung\x81ltiger packetabs!"},
        {Required + "fidobretter=fido/\r\n", "Ung\x81ltiger Fidobretter-Eintrag!"},
        {Required + "fidobretter=\r\n", "Ung\x81ltiger Fidobretter-Eintrag!"},
        {Required + "maxlaenge=abc\r\n", "Fehler: Ung\x81ltige maxlaenge!"},
        {Required + "maxlen=0\r\n", "Fehler: Ung\x81ltige maxlaenge!"},
        {Required + "zcoutdir=\r\n", "Fehler: Kein zcoutdir!"},
        {requiredWithout("zcoutdir"), "Fehler: Kein zcoutdir!"},
        {requiredWithout("fidooutdir"), "Fehler: Kein fidooutdir!"},
        {requiredWithout("zcboxaddress"), "Fehler: Keine zcboxaddress!"},
        {Required + "zcboxaddress=0:240/5\r\n", "Fehler: Keine zcboxaddress!"},
        {requiredWithout("packetemp"), "Fehler: Kein packetemp!"},
        {requiredWithout("kestrunename"), "Fehler: Kein kestrunename!"},
        {Required + "zcboxname=\r\n", "Fehler: Kein zcboxname!"},
        {"", "Fehler: Kein zcoutdir!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A line behind a fatal line is no longer read; the checks of the required settings
        // come after the whole file and name the file alone. Any other message names the last
        // line, the one that failed.
        const bool checkedAtEnd = c.message.rfind("Fehler: Kein", 0) == 0;
        // The number of newlines is also the number of the last line. An empty file gives 0, which
        // puts the line appended below at 1.
        const size_t lines =
            static_cast<size_t>(std::count(c.contents.begin(), c.contents.end(), '\n'));
        // This is the complete position text for a setting found missing at the end, as no single
        // line is to blame.
        std::string where = "Datei kestrune.cfg";
        if (!checkedAtEnd) {
            // Searching back from the final '\r' skips the last newline and finds the one before
            // it. For "a\r\nso nicht\r\n" the size is 13, the search starts at 11 and hits 2, so
            // the line starts at 3 and has 11 - 3 = 8 characters. The empty file never gets here,
            // where size() - 2 would wrap around.
            const size_t start = c.contents.rfind('\n', c.contents.size() - 2) + 1;
            where += ", Zeile " + std::to_string(lines) + ": " +
                     c.contents.substr(start, c.contents.size() - 2 - start);
        }
        resetConverterState();
        EXPECT_EQ(load(c.contents), (Texts{c.message, where}));
        EXPECT_FALSE(loaded_);
        // The extra line is a probe. If reading went on to the end of the file, its warning
        // appears ahead of the final error; if a fatal line stopped the reading, there is no trace
        // of it.
        const Texts expected =
            checkedAtEnd
                ? Texts{"Warnung: Unbenannter Eintrag \"unbekannt\"!",
                        "Datei kestrune.cfg, Zeile " + std::to_string(lines + 1) + ": unbekannt=1",
                        c.message, where}
                : Texts{c.message, where};
        resetConverterState();
        EXPECT_EQ(load(c.contents + "unbekannt=1\r\n"), expected);
        EXPECT_FALSE(loaded_);
    }
}

TEST_F(ConfigLoadTest, NamesThePhysicalLineOfAWarning) {
    // Comments, blank lines and a line too long for one read all count as the lines they are.
    // The long line is read as two: "origin=x...x" and "organisation=Testnetz".
    const std::string longLine = "origin=" + std::string(892, 'x') + "organisation=Testnetz";
    // Counting gives the expected 11: three lines in front, five required ones, the long one as 9,
    // a blank one as 10. The first read takes 7 + 892 = 899 characters, which puts the cut exactly
    // before "organisation". One character off, and the second piece would start with a stray or
    // missing letter and cause another message.
    const std::string contents =
        "; comment\r\n\r\n   # another\n" + Required + longLine + "\r\n\r\nflags=keines\r\n";
    writeFile("other.cfg", contents);
    gatewayConfig.configFile = "other.cfg";
    EXPECT_EQ(loadExisting(),
              (Texts{"Warnung: Ung\x81ltiges Flag!", "Datei other.cfg, Zeile 11: flags=keines"}));
    EXPECT_TRUE(loaded_);
}

TEST_F(ConfigLoadTest, ReportsAFileThatCannotBeOpened) {
    gatewayConfig.configFile = "fehlt.cfg";
    // The literal is split after \x94 because the "f" that follows is a hexadecimal digit and
    // would be read as part of the escape.
    EXPECT_EQ(loadExisting(), Texts{"Die Konfigurationsdatei fehlt.cfg konnte nicht ge\x94"
                                    "ffnet werden!"});
    EXPECT_FALSE(loaded_);
    // A directory of that name exists, yet it has to be reported just like a missing file.
    ASSERT_EQ(mkdir(path("verz.cfg").c_str(), 0755), 0);
    gatewayConfig.configFile = "verz.cfg";
    EXPECT_EQ(loadExisting(), Texts{"Die Konfigurationsdatei verz.cfg konnte nicht ge\x94"
                                    "ffnet werden!"});
    EXPECT_FALSE(loaded_);
}

TEST_F(ConfigLoadTest, WarnsAndGoesOn) {
    // A line without '=' can still be cut at a colon. That is why "fidooutdir c:\fido\" is read as
    // the unknown key "fidooutdir c" and leaves the real fidooutdir untouched.
    const struct {
        std::string line;
        std::string message;
    } cases[] = {
        {"gateid=ABC", "Ung\x81ltige Gate-ID!"},
        {"gateid=", "Ung\x81ltige Gate-ID!"},
        {"flags=nosuchflag", "Warnung: Ung\x81ltiges Flag!"},
        {"map=f5.n240.z2", "Warnung: Ung\x81ltiges Mapping!"},
        {"map=x5.n240.z2 box", "Warnung: Ung\x81ltiges Mapping!"},
        {"Unbekannt=1", "Warnung: Unbenannter Eintrag \"Unbekannt\"!"},
        {"fidooutdir c:\\fido\\", "Warnung: Unbenannter Eintrag \"fidooutdir c\"!"},
        {"chrs=LATIN-1", "Warnung: Ung\x81ltiger Zeichensatz \"LATIN-1\"!"},
        {"Chrs = IBMPC 2", "Warnung: Ung\x81ltiger Zeichensatz \"IBMPC 2\"!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        resetConverterState();
        EXPECT_EQ(load(Required + "gateid=FG\r\n" + c.line + "\r\n"),
                  (Texts{c.message, "Datei kestrune.cfg, Zeile 7: " + c.line}));
        EXPECT_TRUE(loaded_);
        EXPECT_EQ(gatewayConfig.gateid, "FG");
        EXPECT_EQ(gatewayConfig.fidooutdir, "fido/");
        EXPECT_TRUE(boxRemapTable.empty());
        EXPECT_EQ(gatewayConfig.chrs, "");
    }
}

// The code page of the gateway's texts may be named, in any letter case; absent, none is.
TEST_F(ConfigLoadTest, ChrsNamesOnlyTheGatewaysCodePage) {
    EXPECT_EQ(load(Required), Texts{});
    EXPECT_EQ(gatewayConfig.chrs, "");
    resetConverterState();
    EXPECT_EQ(load(Required + "Chrs          = ibmpc\r\n"), Texts{});
    EXPECT_EQ(gatewayConfig.chrs, "IBMPC");
    resetConverterState();
    // The refused second line must leave the accepted IBMPC standing.
    EXPECT_EQ(load(Required + "Chrs = IBMPC\r\nchrs = UTF-8\r\n"),
              (Texts{"Warnung: Ung\x81ltiger Zeichensatz \"UTF-8\"!",
                     "Datei kestrune.cfg, Zeile 7: chrs = UTF-8"}));
    EXPECT_EQ(gatewayConfig.chrs, "IBMPC");
}

TEST_F(ConfigLoadTest, FlagLinesSwitchFlagsOnOneByOne) {
    // Covers the accepted spellings: "flag" beside "flags", a colon in place of '=', and any mix
    // of letter case. "arealinkhack" is a second name for areafixhack.
    const std::string contents = Required +
                                 "flags = SpecialPacket\r\n"
                                 "flag = CONVERTDOT\r\n"
                                 "Flags: splitting\r\n"
                                 "FLAGS = arealinkhack\r\n";
    EXPECT_EQ(load(contents), Texts{});
    // A reference to the global object, so the checks after the second load see the new values
    // without fetching it again.
    const GatewayConfig& c = gatewayConfig;
    EXPECT_TRUE(c.specialpacket && c.convertdot && c.splitting && c.areafixhack);
    EXPECT_FALSE(c.nopoints || c.convertMAUS);
    resetConverterState();
    EXPECT_EQ(load(Required + "flags=nopoints\r\nflags=convertmaus\r\nflags=areafixhack\r\n"),
              Texts{});
    EXPECT_TRUE(c.nopoints && c.convertMAUS && c.areafixhack);
    EXPECT_FALSE(c.specialpacket || c.convertdot || c.splitting);
}

TEST_F(ConfigLoadTest, AddressLinesRefillTheSlotsFromTheFirst) {
    // The second line overwrites slot 0 and leaves the others, so 2:240/6.1 and 2:240/7 remain
    // from the first. packetabs follows the final slot 0, which shows that it is filled in after
    // the lines are read.
    EXPECT_EQ(load(Required + "zcboxaddress=2:240/5 2:240/6.1;2:240/7\r\nzcboxaddress=1:1/1\r\n"),
              Texts{});
    const auto& slots = gatewayConfig.zcboxaddress;
    EXPECT_EQ(formatFidoAddress(slots[0]), "1:1/1");
    EXPECT_EQ(formatFidoAddress(slots[1]), "2:240/6.1");
    EXPECT_EQ(formatFidoAddress(slots[2]), "2:240/7");
    EXPECT_EQ(slots[3].zone, 0);
    EXPECT_EQ(formatFidoAddress(gatewayConfig.packetabs), "1:1/1");

    resetConverterState();
    std::string ten;
    for (int i = 1; i <= 10; ++i) {
        ten += " 2:240/" + std::to_string(i);
    }
    // The leading blank is cut off before the list is written. Nine addresses are stored; the
    // tenth is dropped without a message, and slots[9] keeps zone 0 as the end mark.
    EXPECT_EQ(load(Required + "zcboxaddress=" + ten.substr(1) + "\r\n"), Texts{});
    EXPECT_EQ(formatFidoAddress(slots[8]), "2:240/9");
    EXPECT_EQ(slots[9].zone, 0);
}

TEST_F(ConfigLoadTest, BoxNameLinesReplaceTheWholeList) {
    // Unlike address lines, a second name line leaves nothing of the first: D and E remain, and C
    // does not survive in the third place. The header text uses the first name of the final list.
    EXPECT_EQ(load(Required + "zcboxname=A B C\r\nzcboxname=D;E\r\ngateid=XY\r\n"), Texts{});
    EXPECT_EQ(gatewayConfig.zcboxname, (Texts{"D", "E"}));
    EXPECT_EQ(gatewayConfig.gateHeaderText, "FIDO XY D [BRISOLT vom 29.04.1996]");
}

TEST_F(ConfigLoadTest, ReadsTheLeadingDigitsOfTheLengthLimit) {
    // A number too large for 32 bits ends at the maximum, 4294967295, instead of wrapping to some
    // small limit.
    const struct {
        std::string value;
        uint32_t expected;
    } cases[] = {
        {"20000 bytes", 20000},
        {"1", 1},
        {"4294967295", 4294967295u},
        {"99999999999999999999", 4294967295u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        resetConverterState();
        EXPECT_EQ(load(Required + "maxlaenge=" + c.value + "\r\n"), Texts{});
        EXPECT_EQ(gatewayConfig.maxlaenge, c.expected);
    }
}

TEST_F(ConfigLoadTest, SurvivesGarbageFiles) {
    std::string garbage;
    // A fixed seed produces the same bytes on every run, so a failure can be repeated. Unsigned
    // arithmetic wraps by definition, which the generator depends on.
    unsigned state = 99;
    for (int i = 0; i < 50000; ++i) {
        state = state * 1103515245u + 12345u;
        garbage += static_cast<char>((state >> 16) & 0xFF);
    }
    load(garbage);
    EXPECT_FALSE(loaded_);
    // The explicit length of 14 covers the 11 visible characters and three zero bytes; built from
    // the pointer alone, the string would end at the first zero. The required settings after the
    // zero-filled line must still be found.
    load(std::string("zcoutdir=zc\0\0\0", 14) + std::string(5000, '\0') + "\n" + Required);
    EXPECT_TRUE(loaded_);
    EXPECT_EQ(gatewayConfig.zcoutdir, "zc/");
}

}  // namespace
