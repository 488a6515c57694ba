// The names of the configuration file's keys and flags, with the other spellings the converters
// take, and the values the converters use where the file names none. The converters' loader and
// the setup program both find keys and flags through these tables; each reads the file its own
// way, only the names are shared.
#pragma once

#include <cstdint>
#include <string_view>

enum class ConfigKeyId : uint8_t {
    KestruneName,
    FidoDomain,
    GateID,
    ZCBoxName,
    Organisation,
    Origin,
    ZCOutDir,
    FidoOutDir,
    FileInDir,
    User,
    Areas,
    OrlivanLog,
    BrisoltLog,
    Flags,
    ZCBoxAddress,
    PacketEMP,
    PacketABS,
    PacketPW,
    FidoBretter,
    MaxLen,
    Map,
    Chrs,
    DoneDir,
    BadDir,
};

enum class ConfigFlagId : uint8_t {
    SpecialPacket,
    ConvertDot,
    Splitting,
    AreaFixHack,
    NoPoints,
    ConvertMaus,
};

// A key or flag: the spelling the setup program writes, and a second spelling read alike
// (nullptr when there is none). Both are compared without regard to ASCII letter case.
template <class Id>
struct ConfigName {
    Id id;
    const char* name;
    const char* alias;
};

inline constexpr ConfigName<ConfigKeyId> ConfigKeyNames[] = {
    {ConfigKeyId::KestruneName, "KestruneName", nullptr},
    {ConfigKeyId::FidoDomain, "FidoDomain", nullptr},
    {ConfigKeyId::GateID, "GateID", nullptr},
    {ConfigKeyId::ZCBoxName, "ZCBoxName", nullptr},
    {ConfigKeyId::Organisation, "Organisation", nullptr},
    {ConfigKeyId::Origin, "Origin", nullptr},
    {ConfigKeyId::ZCOutDir, "ZCOutDir", nullptr},
    {ConfigKeyId::FidoOutDir, "FidoOutDir", nullptr},
    {ConfigKeyId::FileInDir, "FileInDir", nullptr},
    {ConfigKeyId::User, "User", nullptr},
    {ConfigKeyId::Areas, "Areas", nullptr},
    {ConfigKeyId::OrlivanLog, "OrlivanLog", nullptr},
    {ConfigKeyId::BrisoltLog, "BrisoltLog", nullptr},
    {ConfigKeyId::Flags, "Flags", "Flag"},
    {ConfigKeyId::ZCBoxAddress, "ZCBoxAddress", nullptr},
    {ConfigKeyId::PacketEMP, "PacketEMP", nullptr},
    {ConfigKeyId::PacketABS, "PacketABS", nullptr},
    {ConfigKeyId::PacketPW, "PacketPW", nullptr},
    {ConfigKeyId::FidoBretter, "FidoBretter", nullptr},
    {ConfigKeyId::MaxLen, "MaxLen", "MaxLaenge"},
    {ConfigKeyId::Map, "map", nullptr},
    {ConfigKeyId::Chrs, "Chrs", nullptr},
    {ConfigKeyId::DoneDir, "DoneDir", nullptr},
    {ConfigKeyId::BadDir, "BadDir", nullptr},
};

inline constexpr ConfigName<ConfigFlagId> ConfigFlagNames[] = {
    {ConfigFlagId::SpecialPacket, "SpecialPacket", nullptr},
    {ConfigFlagId::ConvertDot, "ConvertDot", nullptr},
    {ConfigFlagId::Splitting, "Splitting", nullptr},
    {ConfigFlagId::AreaFixHack, "AreaFixHack", "AreaLinkHack"},
    {ConfigFlagId::NoPoints, "NoPoints", nullptr},
    {ConfigFlagId::ConvertMaus, "ConvertMaus", nullptr},
};

// The values the converters use for a key the file does not name.
inline constexpr const char* DefaultFidoDomain = ".fidonet.org";
inline constexpr const char* DefaultGateId = "--";
inline constexpr const char* DefaultFidoBretter = "/FIDO/";
inline constexpr const char* DefaultOrigin = "Fido<->ZConnect Gateway";
inline constexpr const char* DefaultOrganisation = "Fidonet (private BBS network)";
inline constexpr const char* DefaultAreas = "areas.txt";
inline constexpr const char* DefaultUser = "user.txt";
inline constexpr uint32_t DefaultMaxLen = 14000;

// True when `text` is the key's or flag's name or alias, whatever its ASCII letter case.
bool NameMatches(const ConfigName<ConfigKeyId>& entry, std::string_view text);
bool NameMatches(const ConfigName<ConfigFlagId>& entry, std::string_view text);

// The entry that `text` names; nullptr for none.
const ConfigName<ConfigKeyId>* FindConfigKey(std::string_view text);
const ConfigName<ConfigFlagId>* FindConfigFlag(std::string_view text);

// The written spelling of a key or flag.
const char* ConfigKeyName(ConfigKeyId id);
const char* ConfigFlagName(ConfigFlagId id);
