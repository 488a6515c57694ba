// The settings records' key table and defaults.
#include "setup/settings.h"

// Ties the configuration keys to the records that hold their values. Each text row of the key
// table carries a pointer to a string member of one of the two records, and FieldOf turns such a
// row into the string itself in the records it is given. SetDefaultSettings first empties both
// records and then fills in the values that have a default. The order of the rows in both tables
// is part of their meaning, since it is the order of writing.
const FlagLine FlagLines[6] = {
    {SwitchSpecialPacket, "SPECIALPACKET", "Flags         = SpecialPacket"},
    {SwitchConvertDot, "CONVERTDOT", "Flags         = ConvertDot"},
    {SwitchSplitting, "SPLITTING", "Flags         = Splitting"},
    {SwitchAreaFixHack, "AREAFIXHACK", "Flags         = AreaFixHack"},
    {SwitchPointRemapping, "NOPOINTS", "Flags         = NoPoints"},
    {SwitchConvertMaus, "CONVERTMAUS", "Flags         = ConvertMaus"},
};

namespace {

using G = GeneralSettings;
using P = PathSettings;

// Leaves the path pointer null, which is how FieldOf knows to look in the general record.
constexpr ConfigKey General(const char* name, std::string G::*field, size_t max, bool always) {
    return {name, KeyKind::Text, nullptr, field, max, always};
}
constexpr ConfigKey Path(const char* name, std::string P::*field, size_t max, bool always) {
    return {name, KeyKind::Text, field, nullptr, max, always};
}

}  // namespace

// "Flags" must stay at index 13 to agree with FlagsKeyIndex. The text limits repeat the lengths
// given to the dialog fields, 70 for OrlivanLog for example, so a limit has to change in both
// places.
const ConfigKey ConfigKeys[ConfigKeyCount] = {
    General("KestruneName", &G::KestruneName, 200, true),
    General("FidoDomain", &G::FidoDomain, 50, true),
    General("GateID", &G::GateID, 2, true),
    General("ZCBoxName", &G::ZCBoxName, 200, true),
    General("Organisation", &G::Organisation, 100, false),
    General("Origin", &G::Origin, 60, false),
    Path("ZCOutDir", &P::ZCOutDir, 79, true),
    Path("FidoOutDir", &P::FidoOutDir, 79, true),
    Path("FileInDir", &P::FileInDir, 79, true),
    Path("User", &P::User, 79, false),
    Path("Areas", &P::Areas, 79, false),
    Path("OrlivanLog", &P::OrlivanLog, 70, true),
    Path("BrisoltLog", &P::BrisoltLog, 79, true),
    {"Flags", KeyKind::Flags, nullptr, nullptr, 0, true},
    General("ZCBoxAddress", &G::ZCBoxAddress, 200, true),
    General("PacketEMP", &G::PacketEMP, 200, true),
    General("PacketABS", &G::PacketABS, 200, false),
    General("PacketPW", &G::PacketPW, 20, true),
    General("FidoBretter", &G::FidoBretter, 20, true),
    {"MaxLen", KeyKind::Number, nullptr, nullptr, 0, true},
};

void SetDefaultSettings(std::string_view programDirectory, GeneralSettings& general,
                        PathSettings& paths) {
    // Fields without a default, such as KestruneName, stay empty because of this reset.
    general = GeneralSettings{};
    paths = PathSettings{};
    general.FidoDomain = DefaultFidoDomain;
    general.GateID = "FF";
    general.FidoBretter = "/FIDO/";
    general.MaxLen = 100000;
    // With this bit set and the others clear, the switches start with point remapping alone, the
    // state in which no "NoPoints" line applies.
    general.Flags = SwitchPointRemapping;

    // The directories end with the separator the port appends, '/'.
    const std::string dir(programDirectory);
    // Too long a result loses its end: a directory of 60 characters plus "orlivan.log" makes 71,
    // and the limit of 70 drops the final "g".
    const auto inDirectory = [&dir](const char* name, size_t max) {
        return (dir + name).substr(0, max);
    };
    paths.ZCOutDir = inDirectory("ZCOUT/", 79);
    paths.FidoOutDir = inDirectory("FIDOOUT/", 79);
    paths.FileInDir = inDirectory("SPOOL/", 79);
    paths.User = inDirectory("user.txt", 79);
    paths.Areas = inDirectory("areas.txt", 79);
    paths.OrlivanLog = inDirectory("orlivan.log", 70);
    paths.BrisoltLog = inDirectory("brisolt.log", 79);
}

// The rows for "Flags" and "MaxLen" have both pointers null, so there is no member to reach
// through them; check the kind before calling.
std::string& FieldOf(const ConfigKey& key, GeneralSettings& general, PathSettings& paths) {
    return key.pathField != nullptr ? paths.*key.pathField : general.*key.generalField;
}

const std::string& FieldOf(const ConfigKey& key, const GeneralSettings& general,
                           const PathSettings& paths) {
    return key.pathField != nullptr ? paths.*key.pathField : general.*key.generalField;
}
