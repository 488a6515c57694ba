/*
 * Follows the settings through the setup program: DefaultConfigRead gives the starting state,
 * ApplyConfigLine takes one line after another into it or hands the line back to be kept, and the
 * user's edits are made on copies. SettingsLines and KeepsLine then compare the copies with the
 * state as read, the one to choose the lines to write, the other to decide which kept lines
 * survive. A line must be applied before the comparison can know what the file had.
 */
#include "setup/config_model.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Leading blanks and a sign are taken, but a tab in front or a blank behind makes the value 0. A
// number beyond 32 bits also gives 0 and is not cut to the limit: 2147483647 stands, 2147483648
// becomes 0.
TEST(ReadMaxLen, TakesTheDigitsBeforeAPointAndNothingElse) {
    struct Case {
        const char* value;
        int32_t expected;
    } cases[] = {
        {"100000", 100000},
        {"64000.5", 64000},
        {"64000.5.3", 64000},
        {"64 000", 0},
        {"abc", 0},
        {"", 0},
        {".5", 0},
        {"  8192", 8192},
        {"8192 ", 0},
        {"+8192", 8192},
        {"-5", -5},
        {"-", 0},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"2147483648", 0},
        {"-2147483648", INT32_MIN},
        {"99999999999999999999", 0},
        {"\t5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReadMaxLen(c.value), c.expected);
    }
}

TEST(SetDefaultSettings, ShowsWhatTheConvertersUseWithoutTheKey) {
    GeneralSettings general;
    PathSettings paths;
    // Old values first, so that the test sees them overwritten and does not merely find freshly
    // constructed fields.
    general.KestruneName = "old";
    paths.ZCOutDir = "old";
    SetDefaultSettings(general, paths);
    EXPECT_EQ(general.KestruneName, "");
    EXPECT_EQ(general.FidoDomain, ".fidonet.org");
    EXPECT_EQ(general.GateID, "--");
    EXPECT_EQ(general.FidoBretter, "/FIDO/");
    EXPECT_EQ(general.Origin, "Fido<->ZConnect Gateway");
    EXPECT_EQ(general.Organisation, "Fidonet (private BBS network)");
    EXPECT_EQ(general.MaxLen, 14000);
    // Point remapping is the one switch that is on by default; a NoPoints line turns it off.
    EXPECT_EQ(general.Flags, SwitchPointRemapping);
    // An empty directory is the gateway directory, an empty log name no log.
    EXPECT_EQ(paths.ZCOutDir, "");
    EXPECT_EQ(paths.FidoOutDir, "");
    EXPECT_EQ(paths.FileInDir, "");
    EXPECT_EQ(paths.User, "user.txt");
    EXPECT_EQ(paths.Areas, "areas.txt");
    EXPECT_EQ(paths.OrlivanLog, "");
    EXPECT_EQ(paths.BrisoltLog, "");
}

// Keys and flag names match in any of the letter cases tried, and maxlaenge and flag are accepted
// as other names. A comment sign counts only as the first character. What the setup does not take
// in, such as two flags on one line or a colon in place of the equals sign, is kept as it stands,
// while NoPoints is kept in a uniform spelling.
TEST(ApplyConfigLine, SortsLinesIntoUsedKeptAndSkipped) {
    struct Case {
        const char* line;
        LineUse use;
        const char* kept;  // what is kept, for a kept line
    } cases[] = {
        {"", LineUse::Skipped, ""},
        {";comment=x", LineUse::Skipped, ""},
        {"#FidoDomain=x", LineUse::Skipped, ""},
        {"kestrunename=2:240/5", LineUse::Used, ""},
        {"MAXLEN=5", LineUse::Used, ""},
        {"maxlaenge=5000", LineUse::Used, ""},
        {"flag=splitting", LineUse::Used, ""},
        {"Flags=AREALINKHACK", LineUse::Used, ""},
        {"Flags=Unknown", LineUse::Kept, "Flags=Unknown"},
        {"Flags=Splitting ConvertDot", LineUse::Kept, "Flags=Splitting ConvertDot"},
        {"flag=nopoints", LineUse::Kept, "Flags         = NoPoints"},
        {"map=*@f5.n240.z2.fidonet.org *@meinebox", LineUse::Kept,
         "map=*@f5.n240.z2.fidonet.org *@meinebox"},
        {"origin: Ein Gate", LineUse::Kept, "origin: Ein Gate"},
        {"no equals sign", LineUse::Kept, "no equals sign"},
        {" ;not first", LineUse::Kept, " ;not first"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new state for each line, so no case depends on the one before.
        ConfigRead read = DefaultConfigRead();
        std::string kept;
        EXPECT_EQ(ApplyConfigLine(c.line, read, kept), c.use);
        if (c.use == LineUse::Kept) {
            EXPECT_EQ(kept, c.kept);
        }
    }
}

// Here the lines share one state, so their order matters: a later line replaces or adds to what
// earlier ones set.
TEST(ApplyConfigLine, KeysAndFlagsOfEverySpellingAsTheConvertersReadThem) {
    ConfigRead read = DefaultConfigRead();
    std::string kept;
    for (const char* line :
         {"zcboxname=meinebox", "FIDOOUTDIR=/gw/out", "GateId=AB", "GateID=ABC", "maxlaenge=5000",
          "flag=splitting", "Flags=arealinkhack", "Flags=NoPoints", "FLAGS=nopoints",
          "ZCBoxAddress=2:240/5 2:240/6 2:240/7", "zcboxaddress=1:1/1"}) {
        ApplyConfigLine(line, read, kept);
    }
    EXPECT_EQ(read.general.ZCBoxName, "meinebox");
    EXPECT_EQ(read.paths.FidoOutDir, "/gw/out");
    // A GateID of another length is refused and the one before it stays.
    EXPECT_EQ(read.general.GateID, "AB");
    EXPECT_EQ(read.general.MaxLen, 5000);
    // arealinkhack sets the switch that is written out as AreaFixHack. The default point remapping
    // is gone because of the NoPoints lines.
    EXPECT_EQ(read.general.Flags, SwitchSplitting | SwitchAreaFixHack);
    EXPECT_TRUE(read.noPointsKept);
    // The second address line refills the list from its start; the rest stays.
    EXPECT_EQ(read.general.ZCBoxAddress, "1:1/1 2:240/6 2:240/7");
    // All eleven lines count, even the refused GateID and the repeated NoPoints.
    EXPECT_EQ(read.knownLines, 11u);
}

TEST(SettingsLines, ChangedFieldsAreWrittenAndUnchangedOnesAsTheFileHadThem) {
    ConfigRead read = DefaultConfigRead();
    std::string kept;
    // Neither value has the plain form the setup would write: one has a word after the number, the
    // other is 70 characters long. Unchanged, both must come back in full.
    for (const char* line : {"maxlaenge=5000 bytes",
                             "Origin="
                             "0123456789012345678901234567890"
                             "123456789012345678901234567890123456789",
                             "Flags=NoPoints"}) {
        ApplyConfigLine(line, read, kept);
    }
    // Edits go into copies; read has to stay as it was, since it is what they are compared with.
    GeneralSettings general = read.general;
    PathSettings paths = read.paths;
    // Nothing changed: only what the file named, as it named it, and the kept NoPoints line
    // says the rest.
    EXPECT_EQ(SettingsLines(general, paths, read),
              "Origin        = 0123456789012345678901234567890123456789012345678901234567890123"
              "456789\r\n"
              "MaxLen        = 5000 bytes\r\n");
    EXPECT_TRUE(KeepsLine("Flags         = NoPoints", general, paths, read));
    EXPECT_TRUE(KeepsLine("origin: mit Doppelpunkt", general, paths, read));

    general.KestruneName = "2:240/5";
    // Emptied, the field gets no line in the output below.
    general.Organisation = "";
    general.PacketABS = "2:240/6";
    // A changed value replaces the file's text, so "5000 bytes" is not written any more.
    general.MaxLen = 64000;
    // Six switches but five lines: point remapping has no line of its own, as only its absence is
    // written, by NoPoints.
    general.Flags = SwitchSplitting | SwitchAreaFixHack | SwitchConvertMaus | SwitchSpecialPacket |
                    SwitchConvertDot | SwitchPointRemapping;
    paths.ZCOutDir = "/gw/zcout/";
    EXPECT_EQ(SettingsLines(general, paths, read),
              "KestruneName  = 2:240/5\r\n"
              "Origin        = 0123456789012345678901234567890123456789012345678901234567890123"
              "456789\r\n"
              "ZCOutDir      = /gw/zcout/\r\n"
              "Flags         = SpecialPacket\r\n"
              "Flags         = ConvertDot\r\n"
              "Flags         = Splitting\r\n"
              "Flags         = AreaFixHack\r\n"
              "Flags         = ConvertMaus\r\n"
              "PacketABS     = 2:240/6\r\n"
              "MaxLen        = 64000\r\n");
    // Point remapping is on again, so the kept line would contradict the settings and has to go.
    EXPECT_FALSE(KeepsLine("Flags         = NoPoints", general, paths, read));
    EXPECT_TRUE(KeepsLine("map = f1.n2.z3 box", general, paths, read));
    // A line the converters read as a changed key would override the setup's line.
    EXPECT_FALSE(KeepsLine(" zcoutdir : /alt/", general, paths, read));
    // The edits left Origin alone, so this line contradicts nothing. The next one stays although
    // the flags changed, because it names no known switch.
    EXPECT_TRUE(KeepsLine("Origin: unchanged", general, paths, read));
    EXPECT_TRUE(KeepsLine("Flags: Unbekannt", general, paths, read));
}

TEST(SettingsLines, ANewFileGetsEveryDefault) {
    ConfigRead read = DefaultConfigRead();
    // With this set, fields are written although nothing differs from the state as read, even
    // empty ones. There is no Flags line, since the default switch has none, and none for
    // PacketABS.
    read.fresh = true;
    EXPECT_EQ(SettingsLines(read.general, read.paths, read),
              "KestruneName  = \r\n"
              "FidoDomain    = .fidonet.org\r\n"
              "GateID        = --\r\n"
              "ZCBoxName     = \r\n"
              "Organisation  = Fidonet (private BBS network)\r\n"
              "Origin        = Fido<->ZConnect Gateway\r\n"
              "ZCOutDir      = \r\n"
              "FidoOutDir    = \r\n"
              "FileInDir     = \r\n"
              "User          = user.txt\r\n"
              "Areas         = areas.txt\r\n"
              "OrlivanLog    = \r\n"
              "BrisoltLog    = \r\n"
              "ZCBoxAddress  = \r\n"
              "PacketEMP     = \r\n"
              "PacketPW      = \r\n"
              "FidoBretter   = /FIDO/\r\n"
              "MaxLen        = 14000\r\n");
}

}  // namespace
