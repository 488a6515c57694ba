/*
 * Exercises the area and user lists and the table that remaps host names. The tests write the
 * files named in gatewayConfig, or pass single map lines, and then inspect the global tables and
 * the functions that search them. Messages are captured from the error stream and compared without
 * their time prefix, so their wording and order are checked too. Refused map lines and surplus
 * list rows only cause warnings, whereas a list that is missing or has a line without separator
 * makes its loader return false.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "converter_fixture.h"

namespace {

using Texts = std::vector<std::string>;

// Builds lines such as "row1 = wert1". Counting starts at 1, so the number in a row is also its
// line number in the file, which the expected warnings rely on.
std::string rows(size_t count, const std::string& keyPrefix) {
    std::string out;
    for (size_t i = 1; i <= count; ++i) {
        out += keyPrefix + std::to_string(i) + " = wert" + std::to_string(i) + "\r\n";
    }
    return out;
}

// Turns each row into one string, with the leading "." or "@" of both parts kept, so that kind,
// content and order are compared together.
Texts remapRows() {
    Texts out;
    for (const BoxRemapEntry& row : boxRemapTable) {
        out.push_back(row.fidoPart + " " + row.zcPart);
    }
    return out;
}

class ListsTest : public ConverterTest {
protected:
    // Runs a loader with the error stream captured, checks its result and returns the message
    // texts. An empty list means that the load was silent.
    Texts run(bool (*loader)(), bool expectedResult = true) {
        const std::string err = captureErr([&] { EXPECT_EQ(loader(), expectedResult); });
        return logTexts(err);
    }
};

TEST_F(ListsTest, AreaRowsAreStoredInCapitalsAndFoundInAnyAsciiCase) {
    writeFile("AREAS.TXT",
              "; Areas\r\nflea.ger = /fido/flea_ger\r\nzweite=/fido/flea_ger\r\n"
              "\x84rger = /brett/\x84rger\r\n");
    EXPECT_EQ(run(loadAreaList), Texts{});
    ASSERT_EQ(areaTable.size(), 3u);
    EXPECT_EQ(areaTable[0].fidoArea, "FLEA.GER");
    EXPECT_EQ(areaTable[0].zcBoard, "/FIDO/FLEA_GER");
    // Storing converts umlauts too (0x84 becomes 0x8E), but the search below ignores case for
    // ASCII letters only. A board name with a small umlaut therefore finds nothing.
    EXPECT_EQ(areaTable[2].fidoArea, "\x8ERGER");
    const AreaEntry* found = findAreaForBoard("/Fido/Flea_Ger");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fidoArea, "FLEA.GER");  // the first of two rows for that board
    EXPECT_NE(findAreaForBoard("/BRETT/\x8ERGER"), nullptr);
    EXPECT_EQ(findAreaForBoard("/brett/\x84rger"), nullptr);  // umlauts keep their case
    // The beginning of a board name is no match.
    EXPECT_EQ(findAreaForBoard("/FIDO/FLEA"), nullptr);
}

TEST_F(ListsTest, UserRowsKeepTheirCase) {
    writeFile("user.txt", "Hans@MEINEBOX.zer = Hans Meier\r\nEva@box: Eva\r\n");
    EXPECT_EQ(run(loadUserList), Texts{});
    ASSERT_EQ(userTable.size(), 2u);
    EXPECT_EQ(userTable[0].zcAddress, "Hans@MEINEBOX.zer");
    EXPECT_EQ(userTable[0].fidoName, "Hans Meier");
    // Case is ignored in the comparison only; the row keeps the address as the file has it.
    const UserEntry* found = findFidoNameForUser("HANS@meinebox.ZER");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->fidoName, "Hans Meier");
    // "Hans" and "box" occur in different rows, but the whole address has to match a single one.
    EXPECT_EQ(findFidoNameForUser("Hans@box"), nullptr);
}

TEST_F(ListsTest, EmptyListsLoad) {
    writeFile("areas.txt", "");
    writeFile("user.txt", "; nur Kommentare\r\n\r\n# noch einer\r\n");
    EXPECT_EQ(run(loadAreaList), Texts{});
    EXPECT_EQ(run(loadUserList), Texts{});
    EXPECT_TRUE(areaTable.empty());
    EXPECT_TRUE(userTable.empty());
}

TEST_F(ListsTest, FullTablesWarnAndIgnoreTheRest) {
    const struct {
        bool (*loader)();
        // Points to the configured name, so the test writes the very file the loader opens.
        const std::string* file;
        size_t limit;
        size_t (*count)();
        std::string warning;
    } cases[] = {
        {loadAreaList, &gatewayConfig.areas, MaxAreas, [] { return areaTable.size(); },
         "Warnung: Zu viele Eintr\x84ge in der Arealiste!"},
        {loadUserList, &gatewayConfig.user, MaxUsers, [] { return userTable.size(); },
         "Warnung: Zu viele Eintr\x84ge in der Usertabelle!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.warning);
        writeFile(*c.file, rows(c.limit, "row"));
        EXPECT_EQ(run(c.loader), Texts{});
        EXPECT_EQ(c.count(), c.limit);
        // The warning names the first row that found the table full.
        const std::string surplus = "Datei " + *c.file + ", Zeile " + std::to_string(c.limit + 1) +
                                    ": row" + std::to_string(c.limit + 1) + " = wert" +
                                    std::to_string(c.limit + 1);
        // The table is still full from the load before. That the warning names row limit + 1 and
        // not row 1 shows that a load starts with an empty table.
        writeFile(*c.file, rows(c.limit + 1, "row"));
        EXPECT_EQ(run(c.loader), (Texts{c.warning, surplus}));
        EXPECT_EQ(c.count(), c.limit);
        // Behind the surplus row nothing is read, not even a line that would be invalid.
        writeFile(*c.file, rows(c.limit + 1, "row") + "ohne Trenner\r\n");
        EXPECT_EQ(run(c.loader), (Texts{c.warning, surplus}));
        EXPECT_EQ(c.count(), c.limit);
    }
    // The last rows carry the limits, 499 areas and 999 users, so a change of MaxAreas or MaxUsers
    // has to be repeated here.
    EXPECT_EQ(areaTable.back().fidoArea, "ROW499");
    EXPECT_EQ(userTable.back().zcAddress, "row999");
}

TEST_F(ListsTest, RefusesMissingAndInvalidFiles) {
    const struct {
        bool (*loader)();
        // Not const as in the test above: the cases change the configured name to steer the loader
        // to another file.
        std::string* file;
        std::string openFailed;
        std::string invalid;
    } cases[] = {
        {loadAreaList, &gatewayConfig.areas,
         "Die Areainformationsdatei konnte nicht ge\x94"
         "ffnet werden!",
         "Die Areainformationsdatei ist ung\x81ltig!"},
        {loadUserList, &gatewayConfig.user,
         "Die Userinformationsdatei konnte nicht ge\x94"
         "ffnet werden!",
         "Die Userinformationsdatei ist ung\x81ltig!"},
    };
    // Linux lets a directory be opened for reading and fails only when it is read, yet the loader
    // has to report it like a missing file.
    ASSERT_EQ(mkdir(path("verzeichnis").c_str(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.invalid);
        *c.file = "fehlt.txt";
        EXPECT_EQ(run(c.loader, false), (Texts{c.openFailed, "Datei fehlt.txt"}));
        *c.file = "verzeichnis";
        EXPECT_EQ(run(c.loader, false), (Texts{c.openFailed, "Datei verzeichnis"}));
        *c.file = "liste.txt";
        // The valid row in front does not save the list. The message gives the number and the text
        // of the offending line.
        writeFile("liste.txt", "a=b\r\nohne Trenner\r\nc=d\r\n");
        EXPECT_EQ(run(c.loader, false),
                  (Texts{c.invalid, "Datei liste.txt, Zeile 2: ohne Trenner"}));
    }
}

TEST_F(ListsTest, ListsWithGarbageLoadWithoutOverflow) {
    std::string garbage = std::string(3000, 'k') + "=" + std::string(3000, 'v') + "\n";
    garbage += std::string("a\0=b\n", 5) + "x=\x01\x02\xFF\r\n" + "last=line";
    writeFile("user.txt", garbage);
    // The first piece of the long line has no separator; the message shows it as read.
    EXPECT_EQ(run(loadUserList, false),
              (Texts{"Die Userinformationsdatei ist ung\x81ltig!",
                     "Datei user.txt, Zeile 1: " + std::string(899, 'k')}));
    // NUL bytes end the text of a line, so the first row is "k=v". Control characters and bytes
    // beyond ASCII are taken as they are.
    writeFile("user.txt", std::string("k=v\0\0\0\n", 7) + "x=\x01\x02\xFF\r\nlast=line");
    EXPECT_EQ(run(loadUserList), Texts{});
    ASSERT_EQ(userTable.size(), 3u);
    EXPECT_EQ(userTable[1].fidoName, "\x01\x02\xFF");
    EXPECT_EQ(userTable[2].fidoName, "line");
}

// A node address ("f" first) gives a "." row for host endings and an "@" row for the whole host;
// nopoints leaves out the "." row. A point ("p" first) gives just the "@" row. A net or zone gives
// just the "." row, which nopoints does not suppress for "z2". A dot in front of either name is
// optional, and a refused line adds no row.
TEST_F(ListsTest, MapLinesAddRowsByTheirKind) {
    const struct {
        std::string value;
        bool nopoints;
        bool ok;
        Texts rows;
    } cases[] = {
        {"f5.n240.z2 meinebox", false, true, {".f5.n240.z2 .meinebox", "@f5.n240.z2 @meinebox"}},
        {".f5.n240.z2\t \t.meinebox",
         false,
         true,
         {".f5.n240.z2 .meinebox", "@f5.n240.z2 @meinebox"}},
        {"F5.N240.Z2 MeineBox", false, true, {".F5.N240.Z2 .MeineBox", "@F5.N240.Z2 @MeineBox"}},
        {"f5.n240.z2 meinebox", true, true, {"@f5.n240.z2 @meinebox"}},
        {"p7.f5.n240.z2 punkt", false, true, {"@p7.f5.n240.z2 @punkt"}},
        {"n240.z2 netzbox", false, true, {".n240.z2 .netzbox"}},
        {"z2 zonenbox", true, true, {".z2 .zonenbox"}},
        {"f5.n240.z2", false, false, {}},
        {"x5.n240.z2 box", false, false, {}},
        {"5.n240.z2 box", false, false, {}},
        {". box", false, false, {}},
        {"f5 .", false, false, {}},
        {"", false, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // addMapLine appends, so rows of the previous case would otherwise show up in this one.
        boxRemapTable.clear();
        gatewayConfig.nopoints = c.nopoints;
        EXPECT_EQ(addMapLine(c.value), c.ok);
        EXPECT_EQ(remapRows(), c.rows);
    }
}

// The flag takes effect while the file is being read: the map line above it still gets both rows,
// the one below only its "@" row. The order of lines in the configuration therefore matters.
TEST_F(ListsTest, NopointsActsOnlyOnTheMapLinesBelowIt) {
    writeFile("kestrune.cfg",
              "zcoutdir=zc\r\nfidooutdir=fido\r\nzcboxaddress=2:240/5\r\npacketemp=2:240/1\r\n"
              "kestrunename=Gateway\r\nmap=f5.n240.z2 erste\r\nflags=nopoints\r\n"
              "map=f6.n240.z2 zweite\r\n");
    EXPECT_EQ(captureErr([] { EXPECT_TRUE(loadConfig()); }), "");
    EXPECT_EQ(remapRows(),
              (Texts{".f5.n240.z2 .erste", "@f5.n240.z2 @erste", "@f6.n240.z2 @zweite"}));
}

TEST_F(ListsTest, RefusesMapRowsBeyondTheTable) {
    std::string config =
        "zcoutdir=zc\r\nfidooutdir=fido\r\nzcboxaddress=2:240/5\r\npacketemp=2:240/1\r\n"
        "kestrunename=Gateway\r\n";
    for (size_t i = 1; i < MaxBoxRemaps; ++i) {
        config += "map=p" + std::to_string(i) + ".f5.n240.z2 punkt" + std::to_string(i) + "\r\n";
    }
    // One row is left: the node line needs two and is refused whole; a point line still fits.
    config += "map=f6.n240.z2 knoten\r\nmap=p499.f5.n240.z2 letzter\r\nmap=n1.z1 netz\r\n";
    writeFile("kestrune.cfg", config);
    const std::string err = captureErr([] { EXPECT_TRUE(loadConfig()); });
    EXPECT_EQ(logTexts(err), (Texts{"Warnung: Ung\x81ltiges Mapping!",
                                    "Datei kestrune.cfg, Zeile 504: map=f6.n240.z2 knoten",
                                    "Warnung: Ung\x81ltiges Mapping!",
                                    "Datei kestrune.cfg, Zeile 506: map=n1.z1 netz"}));
    ASSERT_EQ(boxRemapTable.size(), MaxBoxRemaps);
    EXPECT_EQ(boxRemapTable.back().zcPart, "@letzter");
}

// An "@" row replaces the whole host, a "." row only its ending: "p7.meinebox" keeps "p7" and
// exchanges ".meinebox" for ".f5.n240.z2". The dot belongs to the ending, so "xmeinebox" does not
// match. "netzbox" alone stays as it is because a net line has no "@" row.
TEST_F(ListsTest, RemapsWholeHostsAndHostEndings) {
    ASSERT_TRUE(addMapLine("f5.n240.z2 meinebox"));
    ASSERT_TRUE(addMapLine("n240.z2 netzbox"));
    ASSERT_TRUE(addMapLine("p9.f1.n1.z1 punktbox"));
    const struct {
        std::string host;
        bool remapped;
        std::string result;
    } cases[] = {
        {"meinebox", true, "f5.n240.z2"},       {"MeineBox", true, "f5.n240.z2"},
        {"p7.meinebox", true, "p7.f5.n240.z2"}, {".meinebox", true, ".f5.n240.z2"},
        {"f5.netzbox", true, "f5.n240.z2"},     {"netzbox", false, "netzbox"},
        {"xmeinebox", false, "xmeinebox"},      {"punktbox", true, "p9.f1.n1.z1"},
        {"p1.punktbox", false, "p1.punktbox"},  {"", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host);
        // remapZcHost rewrites its argument in place and leaves it unchanged when it returns
        // false.
        std::string host = c.host;
        EXPECT_EQ(remapZcHost(host), c.remapped);
        EXPECT_EQ(host, c.result);
    }
}

TEST_F(ListsTest, NeverRewritesAHostBeyond199Characters) {
    const std::string longFido = "f5.n240.z" + std::string(189, '2');  // 198 characters
    ASSERT_TRUE(addMapLine(longFido + " box"));
    std::string host = "box";
    EXPECT_TRUE(remapZcHost(host));  // "@" row: 198 characters
    EXPECT_EQ(host, longFido);
    // A result that would be too long is refused, not cut, and the host keeps its old text.
    host = "p.box";
    EXPECT_FALSE(remapZcHost(host));  // "." row: "p" + "." + 198 would be 200
    EXPECT_EQ(host, "p.box");
    host = ".box";
    EXPECT_TRUE(remapZcHost(host));  // exactly 199
    EXPECT_EQ(host.size(), MaxHostLength);

    // The rows of the long address match ".box" too, so they must go before the short address is
    // tried.
    boxRemapTable.clear();
    ASSERT_TRUE(addMapLine("n1.z1 box"));
    host = std::string(196, 'h') + ".box";  // 200 characters; the rewrite would be 202
    EXPECT_FALSE(remapZcHost(host));
    EXPECT_EQ(host, std::string(196, 'h') + ".box");
}

}  // namespace
