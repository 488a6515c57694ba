// The settings records' key table and defaults.
#include "setup/settings.h"

// Holds the constant tables that tie configuration keys to the settings records, and the code that
// resets those records and reaches into them. A row of ConfigKeys carries a pointer to a member,
// not to a string, so one table serves whichever pair of records a caller passes in. FieldOf joins
// row and records to get at the string itself.
const FlagLine FlagLines[6] = {
    {SwitchSpecialPacket, ConfigFlagId::SpecialPacket},
    {SwitchConvertDot, ConfigFlagId::ConvertDot},
    {SwitchSplitting, ConfigFlagId::Splitting},
    {SwitchAreaFixHack, ConfigFlagId::AreaFixHack},
    {SwitchPointRemapping, ConfigFlagId::NoPoints},
    {SwitchConvertMaus, ConfigFlagId::ConvertMaus},
};

namespace {

using G = GeneralSettings;
using P = PathSettings;

// Leaves the path pointer null, which is what sends FieldOf to the general record.
constexpr ConfigKey General(ConfigKeyId name, std::string G::*field, size_t max, bool always) {
    return {name, KeyKind::Text, nullptr, field, max, always};
}
constexpr ConfigKey Path(ConfigKeyId name, std::string P::*field, size_t max, bool always) {
    return {name, KeyKind::Text, field, nullptr, max, always};
}

}  // namespace

// The Flags row has to stay at index 13, the value of FlagsKeyIndex. The text limits are repeated
// as literals in the dialogs' fields (70 for OrlivanLog in both), so change them together.
const ConfigKey ConfigKeys[ConfigKeyCount] = {
    General(ConfigKeyId::KestruneName, &G::KestruneName, 200, true),
    General(ConfigKeyId::FidoDomain, &G::FidoDomain, 50, true),
    General(ConfigKeyId::GateID, &G::GateID, 2, true),
    General(ConfigKeyId::ZCBoxName, &G::ZCBoxName, 200, true),
    General(ConfigKeyId::Organisation, &G::Organisation, 100, false),
    General(ConfigKeyId::Origin, &G::Origin, 60, false),
    Path(ConfigKeyId::ZCOutDir, &P::ZCOutDir, 79, true),
    Path(ConfigKeyId::FidoOutDir, &P::FidoOutDir, 79, true),
    Path(ConfigKeyId::FileInDir, &P::FileInDir, 79, true),
    Path(ConfigKeyId::User, &P::User, 79, false),
    Path(ConfigKeyId::Areas, &P::Areas, 79, false),
    Path(ConfigKeyId::OrlivanLog, &P::OrlivanLog, 70, true),
    Path(ConfigKeyId::BrisoltLog, &P::BrisoltLog, 79, true),
    {ConfigKeyId::Flags, KeyKind::Flags, nullptr, nullptr, 0, true},
    General(ConfigKeyId::ZCBoxAddress, &G::ZCBoxAddress, 200, true),
    General(ConfigKeyId::PacketEMP, &G::PacketEMP, 200, true),
    General(ConfigKeyId::PacketABS, &G::PacketABS, 200, false),
    General(ConfigKeyId::PacketPW, &G::PacketPW, 20, true),
    General(ConfigKeyId::FidoBretter, &G::FidoBretter, 20, true),
    {ConfigKeyId::MaxLen, KeyKind::Number, nullptr, nullptr, 0, true},
};

void SetDefaultSettings(GeneralSettings& general, PathSettings& paths) {
    // The reset comes first, so fields without a line below, such as ZCOutDir, end empty whatever
    // they held.
    general = GeneralSettings{};
    paths = PathSettings{};
    general.FidoDomain = DefaultFidoDomain;
    general.GateID = DefaultGateId;
    general.Organisation = DefaultOrganisation;
    general.Origin = DefaultOrigin;
    general.FidoBretter = DefaultFidoBretter;
    general.MaxLen = static_cast<int32_t>(DefaultMaxLen);
    general.Flags = SwitchPointRemapping;
    paths.User = DefaultUser;
    paths.Areas = DefaultAreas;
}

// A Number or Flags row has neither pointer and would go through a null member pointer here, so
// the caller checks the kind first.
std::string& FieldOf(const ConfigKey& key, GeneralSettings& general, PathSettings& paths) {
    return key.pathField != nullptr ? paths.*key.pathField : general.*key.generalField;
}

const std::string& FieldOf(const ConfigKey& key, const GeneralSettings& general,
                           const PathSettings& paths) {
    return key.pathField != nullptr ? paths.*key.pathField : general.*key.generalField;
}
