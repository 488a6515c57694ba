/*
 * Compares the text printed by printConfig line by line with complete expected listings. Each test
 * hands the contents of three files to the fixture, which writes them, loads them into the global
 * configuration and tables, and captures what is printed. One test fills nearly every setting, the
 * other leaves most at their defaults, so together they also show which lines appear
 * conditionally.
 */
#include "gateway/config_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "converter_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Splits at each newline and keeps empty lines, so "a\n\nb" gives "a", "" and "b<no line end>".
// The marker makes a missing final newline fail the comparison instead of passing unseen.
Lines splitLines(const std::string& text) {
    Lines lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no line end>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class ConfigListingTest : public ConverterTest {
protected:
    // Loads the configuration and both lists as a run does, then returns the listing's lines.
    Lines listing(const std::string& config, const std::string& areas, const std::string& users) {
        // The upper-case name differs from the kestrune.cfg shown in the listing, so each run also
        // depends on the file being found regardless of letter case.
        writeFile("KESTRUNE.CFG", config);
        writeFile("AREAS.TXT", areas);
        writeFile("USER.TXT", users);
        const std::string err = captureErr([] {
            // The configuration goes first because it holds the names of the two list files. Each
            // loader must succeed, and together they must print no message.
            EXPECT_TRUE(loadConfig());
            EXPECT_TRUE(loadAreaList());
            EXPECT_TRUE(loadUserList());
        });
        EXPECT_EQ(err, "");
        // The whole text is kept so that a test can print it when the line count is wrong, or
        // search it.
        output_ = captureOut([] { printConfig(); });
        return splitLines(output_);
    }
    std::string output_;
};

TEST_F(ConfigListingTest, ListsAFullConfiguration) {
    // This setting has no line in the file. It is set before loading, and loadConfig must leave it
    // alone for the listing to say "Ja".
    gatewayConfig.fastConversion = true;
    const std::string config =
        "zcoutdir = c:\\zc\r\n"
        "fidooutdir = /var/fido/out/\r\n"
        "fileindir = in\r\n"
        "origin = Meine Origin\r\n"
        "organisation = Mein Verein\r\n"
        "fidodomain = fidonet.org\r\n"
        "zcboxaddress = 2:240/5 2:240/5.1, 21:100/2\r\n"
        "packetemp = 2:240/1\r\n"
        "kestrunename = Gateway\r\n"
        "maxlaenge = 20000\r\n"
        "packetpw = geheim\r\n"
        "gateid = FG\r\n"
        "chrs = IBMPC\r\n"
        "flags = splitting\r\n"
        "flags = convertdot\r\n"
        "flags = areafixhack\r\n"
        "flags = nopoints\r\n"
        "map = f5.n240.z2 meinebox\r\n"
        "map = n240.z2 netzbox\r\n"
        "zcboxname = MEINEBOX box.zer\r\n";
    // Several lines are derived, not copied. c:\zc gains a closing slash and fidonet.org a leading
    // dot. The first address becomes the box's own and the rest its AKAs, and the packet sender
    // falls back to 2:240/5 because packetabs is absent. A mapping with a node part, f5.n240.z2,
    // covers users at that one system (*@), while n240.z2 covers the systems below it (*.).
    const Lines expected = {
        "Konfiguration:",
        "",
        "aktive Konfigurationsdatei:      kestrune.cfg",
        "Schnelle Konvertierung:          Ja",
        "ZConnect-Puffer-Zielverzeichnis: c:\\zc/",
        "Fido-Packet-Zielverzeichnis:     /var/fido/out/",
        "Fido-Datei-Inbound (f. Attches): in/",
        "Standard-Origin:                 Meine Origin",
        "Standard-Organisation:           Mein Verein",
        "Standard-Fidodomain:             .fidonet.org",
        "Fido-Adresse der eigenen Box:    2:240/5",
        "AKAs der eigenen Box:            2:240/5.1, 21:100/2",
        "Packetempf\x84nger (i.A. Server):   2:240/1",
        "ZConnect-Name des Gateways:      Gateway",
        "eigener Packetabsender:          2:240/5",
        "Maximale L\x84nge einer Fidomail:   20000",
        "eigenes Packetpasswort:          ******",
        "eigene Gate-ID:                  FG",
        "Zeichensatz (CHRS):              IBMPC 2",
        "Splitting nach FSC-0047:         Ja",
        "Packetheader-Hack:               Nein",
        "Areafix-Hack:                    Ja",
        "Automatisches Pointmapping:      Nein",
        "Mapping von Mausnachrichten:     Nein",
        "Standard-Fido-Brettnamen:        FLEA.GER -> /FIDO/FLEA_GER",
        "",
        "Namen und Domains der eigenen Box:",
        "  MEINEBOX",
        "  box.zer",
        "",
        "Remappings von Fidoboxen:",
        "  *@f5.n240.z2.fidonet.org <=> *@meinebox",
        "  *.n240.z2.fidonet.org <=> *.netzbox",
        "",
        "Brettnamenremappings:",
        "  FLEA.GER <=> /FIDO/FLEA_GER",
        "  \x8E"
        "RGER <=> /FIDO/\x8E"
        "RGER",
        "",
        "Usernamenremappings:",
        "  Hans@MEINEBOX.zer <=> Hans Meier @ 2:240/5",
        "  Eva@box <=> Eva Muster @ 2:240/5",
    };
    // Area tags and boards come out in upper case, including \x84 as \x8E, while user names keep
    // their case. The user list accepts both '=' and ':' as separator.
    const Lines lines = listing(config, "flea.ger = /fido/flea_ger\r\n\x84rger=/fido/\x84rger\r\n",
                                "Hans@MEINEBOX.zer = Hans Meier\r\nEva@box: Eva Muster\r\n");
    // Stops here on a different line count, since the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), expected.size()) << output_;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
    // The password must not appear anywhere in the output, not just be masked on its own line.
    EXPECT_EQ(output_.find("geheim"), std::string::npos);
}

TEST_F(ConfigListingTest, ListsDefaultsAndEmptyTables) {
    const std::string config =
        "zcoutdir=zc/\r\nfidooutdir=fido\\\r\nzcboxaddress=2:240/5.3\r\npacketemp=2:240/1\r\n"
        "kestrunename=Gateway\r\npacketabs=1:2/3\r\nflags=specialpacket\r\nflags=convertMAUS\r\n";
    // With one address there is no AKA line, and without chrs no CHRS line. The unset box name
    // still prints one line of two blanks, because the name list holds a single empty string by
    // default.
    const Lines expected = {
        "Konfiguration:",
        "",
        "aktive Konfigurationsdatei:      kestrune.cfg",
        "Schnelle Konvertierung:          Nein",
        "ZConnect-Puffer-Zielverzeichnis: zc/",
        "Fido-Packet-Zielverzeichnis:     fido\\",
        "Fido-Datei-Inbound (f. Attches): ",
        "Standard-Origin:                 Fido<->ZConnect Gateway",
        "Standard-Organisation:           Fidonet (private BBS network)",
        "Standard-Fidodomain:             .fidonet.org",
        "Fido-Adresse der eigenen Box:    2:240/5.3",
        "Packetempf\x84nger (i.A. Server):   2:240/1",
        "ZConnect-Name des Gateways:      Gateway",
        "eigener Packetabsender:          1:2/3",
        "Maximale L\x84nge einer Fidomail:   14000",
        "eigenes Packetpasswort:          ",
        "eigene Gate-ID:                  --",
        "Splitting nach FSC-0047:         Nein",
        "Packetheader-Hack:               Ja",
        "Areafix-Hack:                    Nein",
        "Automatisches Pointmapping:      Ja",
        "Mapping von Mausnachrichten:     Ja",
        "Standard-Fido-Brettnamen:        FLEA.GER -> /FIDO/FLEA.GER",
        "",
        "Namen und Domains der eigenen Box:",
        "  ",
        "",
        "Remappings von Fidoboxen:",
        "  keine",
        "",
        "Brettnamenremappings:",
        "  keine",
        "",
        "Usernamenremappings:",
        "  keine",
    };
    const Lines lines = listing(config, "; nur Kommentar\r\n", "");
    ASSERT_EQ(lines.size(), expected.size()) << output_;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
}

}  // namespace
