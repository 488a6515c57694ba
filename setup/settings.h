// The two settings records that the settings dialogs edit, their limits and defaults, and the
// table of the configuration keys the setup program reads and writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gateway/config_names.h"

// Edited by the paths dialog; fields in the order of its data-carrying controls.
struct PathSettings {
    std::string ZCOutDir;
    std::string FidoOutDir;
    std::string FileInDir;
    std::string User;
    std::string Areas;
    std::string OrlivanLog;
    std::string BrisoltLog;
};

// Edited by the general-settings dialog; fields in the order of its data-carrying controls.
struct GeneralSettings {
    std::string KestruneName;
    std::string FidoDomain;
    std::string GateID;
    std::string ZCBoxName;
    std::string Organisation;
    std::string Origin;
    std::string ZCBoxAddress;
    std::string PacketEMP;
    std::string PacketABS;
    std::string FidoBretter;
    std::string PacketPW;
    int32_t MaxLen = 0;
    uint16_t Flags = 0;
};

// Bits of GeneralSettings::Flags, one per check box of the switches.
enum : uint16_t {
    SwitchSplitting = 0x0001,
    SwitchAreaFixHack = 0x0002,
    SwitchPointRemapping = 0x0004,  // set by default; the flag line "NoPoints" clears it
    SwitchConvertMaus = 0x0008,
    SwitchSpecialPacket = 0x0010,
    SwitchConvertDot = 0x0020,
};

// One flag of the switches: its bit and its name in the flag lines.
struct FlagLine {
    uint16_t bit;
    ConfigFlagId flag;
};
// In the order the flag lines are written. For SwitchPointRemapping the line stands for the
// bit being clear.
extern const FlagLine FlagLines[6];

// Where a key's value lives: in one of the two records, as text of at most `maxLength`
// characters, or as the number MaxLen, or as the flags.
enum class KeyKind { Text, Number, Flags };

struct ConfigKey {
    ConfigKeyId id;  // its name, written as ConfigKeyName gives it
    KeyKind kind;
    std::string PathSettings::*pathField;        // or nullptr
    std::string GeneralSettings::*generalField;  // or nullptr
    size_t maxLength;
    bool writtenWhenEmpty;
};

// The 20 keys in the order in which they are written; entry 13 (index 13) is "Flags", written
// as the flag lines.
constexpr size_t ConfigKeyCount = 20;
constexpr size_t FlagsKeyIndex = 13;
extern const ConfigKey ConfigKeys[ConfigKeyCount];

// Clears both records and puts in the values the converters use for a key the file does not
// name: an empty directory or log name, the converters' GateID, MaxLen, origin and so on, point
// remapping on.
void SetDefaultSettings(GeneralSettings& general, PathSettings& paths);

// The text of a key's field in the records (not for Number and Flags keys).
std::string& FieldOf(const ConfigKey& key, GeneralSettings& general, PathSettings& paths);
const std::string& FieldOf(const ConfigKey& key, const GeneralSettings& general,
                           const PathSettings& paths);
