/*
 * Checks how configuration text becomes settings and turns back into text. SetDefaultSettings
 * fills the general and the path record, ApplyConfigLine applies a single line to them and reports
 * what became of it, and SettingsLines writes both out again. ReadMaxLen turns the text of a size
 * into a number. The tests build their own records, so no result depends on their order.
 */
#include "setup/config_model.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A part that is not a whole number in the 32-bit range gives 0, not the nearest limit: 2147483648
// is one above INT32_MAX and yields 0, while -2147483648 still fits. The text is cut at its first
// point, so "64000.5.3" reads as 64000 and ".5" leaves nothing to read. Blanks are skipped in
// front but not behind, and a tab is not a blank.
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

TEST(SetDefaultSettings, FillsBothRecords) {
    GeneralSettings general;
    PathSettings paths;
    // Old values stand in both records first, so the checks show that a field is overwritten even
    // when its default is empty.
    general.KestruneName = "old";
    paths.User = "old";
    SetDefaultSettings("/opt/gw/", general, paths);
    EXPECT_EQ(general.KestruneName, "");
    EXPECT_EQ(general.FidoDomain, ".fidonet.org");
    EXPECT_EQ(general.GateID, "FF");
    EXPECT_EQ(general.FidoBretter, "/FIDO/");
    EXPECT_EQ(general.MaxLen, 100000);
    EXPECT_EQ(general.Flags, SwitchPointRemapping);
    EXPECT_EQ(paths.ZCOutDir, "/opt/gw/ZCOUT/");
    EXPECT_EQ(paths.FidoOutDir, "/opt/gw/FIDOOUT/");
    EXPECT_EQ(paths.FileInDir, "/opt/gw/SPOOL/");
    EXPECT_EQ(paths.User, "/opt/gw/user.txt");
    EXPECT_EQ(paths.Areas, "/opt/gw/areas.txt");
    EXPECT_EQ(paths.OrlivanLog, "/opt/gw/orlivan.log");
    EXPECT_EQ(paths.BrisoltLog, "/opt/gw/brisolt.log");

    // A default longer than its field is cut like a value from the file.
    SetDefaultSettings(std::string(70, 'd') + "/", general, paths);
    // The log path would have 70 + 12 = 82 characters and is cut to 70, while the directory path
    // with 70 + 7 = 77 stays whole: the two fields have different limits.
    EXPECT_EQ(paths.OrlivanLog.size(), 70u);
    EXPECT_EQ(paths.ZCOutDir, std::string(70, 'd') + "/ZCOUT/");
}

TEST(ApplyConfigLine, SortsLinesIntoUsedKeptAndSkipped) {
    struct Case {
        const char* line;
        LineUse use;
    } cases[] = {
        {"", LineUse::Skipped},
        {";comment=x", LineUse::Skipped},
        {"#FidoDomain=x", LineUse::Skipped},
        {"kestrunename=2:240/5", LineUse::Used},
        {"MAXLEN=5", LineUse::Used},
        {"Flags=Unknown", LineUse::Used},
        {"map=*@f5.n240.z2.fidonet.org *@meinebox", LineUse::Kept},
        {"maxlaenge=5000", LineUse::Kept},
        {"origin: Ein Gate", LineUse::Kept},
        {"no equals sign", LineUse::Kept},
        {" ;not first", LineUse::Kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        GeneralSettings general;
        PathSettings paths;
        // "Flags=Unknown" counts as used because its key is known, though it names no switch. A
        // comment sign works in the first column only, so " ;not first" is kept as text.
        EXPECT_EQ(ApplyConfigLine(c.line, general, paths), c.use);
    }
}

TEST(ApplyConfigLine, KeysOfEveryCaseAndFlagsAsAWhole) {
    GeneralSettings general;
    PathSettings paths;
    SetDefaultSettings("", general, paths);
    ApplyConfigLine("zcboxname=meinebox", general, paths);
    ApplyConfigLine("FIDOOUTDIR=/gw/out/", general, paths);
    ApplyConfigLine("GateId=ABC", general, paths);
    ApplyConfigLine("flags=splitting", general, paths);
    ApplyConfigLine("Flags=NoPoints", general, paths);
    ApplyConfigLine("Flags=Splitting ConvertDot", general, paths);
    ApplyConfigLine("Flags=ConvertDot ", general, paths);
    EXPECT_EQ(general.ZCBoxName, "meinebox");
    EXPECT_EQ(paths.FidoOutDir, "/gw/out/");
    EXPECT_EQ(general.GateID, "AB");
    // Splitting is set and NoPoints clears the default point remapping. The last two lines match
    // no switch name, one holding two names and one a trailing blank, so they change nothing.
    EXPECT_EQ(general.Flags, SwitchSplitting);
}

TEST(SettingsLines, EveryLineToTheCharacter) {
    GeneralSettings general;
    PathSettings paths;
    SetDefaultSettings("/gw/", general, paths);
    general.KestruneName = "2:240/5";
    general.Organisation = "Org";
    general.Origin = "Ein Gate";
    general.PacketABS = "2:240/6";
    general.MaxLen = 64000;
    // Point remapping is missing from this mask, which is what brings out the NoPoints line.
    general.Flags = SwitchSplitting | SwitchAreaFixHack | SwitchConvertMaus | SwitchSpecialPacket |
                    SwitchConvertDot;
    // An empty User drops its line, whereas ZCBoxName and PacketPW are written even when empty.
    paths.User.clear();
    EXPECT_EQ(SettingsLines(general, paths),
              "KestruneName  = 2:240/5\r\n"
              "FidoDomain    = .fidonet.org\r\n"
              "GateID        = FF\r\n"
              "ZCBoxName     = \r\n"
              "Organisation  = Org\r\n"
              "Origin        = Ein Gate\r\n"
              "ZCOutDir      = /gw/ZCOUT/\r\n"
              "FidoOutDir    = /gw/FIDOOUT/\r\n"
              "FileInDir     = /gw/SPOOL/\r\n"
              "Areas         = /gw/areas.txt\r\n"
              "OrlivanLog    = /gw/orlivan.log\r\n"
              "BrisoltLog    = /gw/brisolt.log\r\n"
              "Flags         = SpecialPacket\r\n"
              "Flags         = ConvertDot\r\n"
              "Flags         = Splitting\r\n"
              "Flags         = AreaFixHack\r\n"
              "Flags         = NoPoints\r\n"
              "Flags         = ConvertMaus\r\n"
              "ZCBoxAddress  = \r\n"
              "PacketEMP     = \r\n"
              "PacketABS     = 2:240/6\r\n"
              "PacketPW      = \r\n"
              "FidoBretter   = /FIDO/\r\n"
              "MaxLen        = 64000\r\n");
}

}  // namespace
