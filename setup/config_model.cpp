// Reading configuration lines into the settings records and writing the records as lines.
#include "setup/config_model.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "gateway/config_value.h"
#include "gateway/config_values.h"

namespace {

// Written key lines: the key padded with blanks to 14 columns, then "= ".
constexpr size_t KeyColumns = 14;

std::string KeyLine(const char* key, std::string_view value) {
    std::string line(key);
    line.append(KeyColumns > line.size() ? KeyColumns - line.size() : 0, ' ');
    line += "= ";
    line += value;
    return line;
}

std::string FlagLineText(ConfigFlagId flag) {
    return KeyLine(ConfigKeyName(ConfigKeyId::Flags), ConfigFlagName(flag));
}

const FlagLine* FlagOf(ConfigFlagId flag) {
    for (const FlagLine& line : FlagLines) {
        if (line.flag == flag) {
            return &line;
        }
    }
    return nullptr;
}

// A flag line. Unknown names are kept for the converters to warn about. The first NoPoints
// line is kept in its place: it governs only the map lines below it.
LineUse ApplyFlag(std::string_view value, ConfigRead& read, std::string& kept) {
    const ConfigName<ConfigFlagId>* named = FindConfigFlag(value);
    const FlagLine* flag = named != nullptr ? FlagOf(named->id) : nullptr;
    if (flag == nullptr) {
        return LineUse::Kept;
    }
    ++read.knownLines;
    if (flag->bit != SwitchPointRemapping) {
        read.general.Flags |= flag->bit;
        return LineUse::Used;
    }
    read.general.Flags &= static_cast<uint16_t>(~flag->bit);
    if (read.noPointsKept) {
        return LineUse::Used;
    }
    read.noPointsKept = true;
    kept = FlagLineText(ConfigFlagId::NoPoints);
    return LineUse::Kept;
}

std::string_view WithoutTrailingBlanks(std::string_view value) {
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    return value;
}

// A second address line fills the list again from its first entry; the entries it does not
// reach stay, as the converters read it.
std::string MergedAddresses(std::string_view earlier, std::string_view later) {
    std::vector<std::string> old;
    std::vector<std::string> now;
    splitWords(earlier, old);
    splitWords(WithoutTrailingBlanks(later), now);
    if (now.size() >= old.size()) {
        return std::string(later);
    }
    std::string merged;
    for (size_t i = 0; i < old.size(); ++i) {
        merged += i == 0 ? "" : " ";
        merged += i < now.size() ? now[i] : old[i];
    }
    return merged;
}

// The whole value the key's line is written with while its field is unchanged. False when the
// converters refuse the value and keep the one before it (a GateID of another length).
bool TakeLineValue(size_t index, std::string_view value, ConfigRead& read) {
    const ConfigKeyId id = ConfigKeys[index].id;
    if (id == ConfigKeyId::GateID && WithoutTrailingBlanks(value).size() != 2) {
        return false;
    }
    std::string& stored = read.lineValue[index];
    stored = id == ConfigKeyId::ZCBoxAddress && read.present[index] ? MergedAddresses(stored, value)
                                                                    : std::string(value);
    read.present[index] = true;
    return true;
}

LineUse ApplyValue(size_t index, std::string_view value, ConfigRead& read, std::string& kept) {
    const ConfigKey& key = ConfigKeys[index];
    if (key.kind == KeyKind::Flags) {
        return ApplyFlag(value, read, kept);
    }
    ++read.knownLines;
    if (!TakeLineValue(index, value, read)) {
        return LineUse::Used;
    }
    if (key.kind == KeyKind::Number) {
        read.general.MaxLen = ReadMaxLen(value);
    } else {
        FieldOf(key, read.general, read.paths) = read.lineValue[index].substr(0, key.maxLength);
    }
    return LineUse::Used;
}

// True when the key's field differs from what was read (always in a new file); `value` gets
// the field's text.
bool Changed(size_t index, const GeneralSettings& general, const PathSettings& paths,
             const ConfigRead& read, std::string& value) {
    const ConfigKey& key = ConfigKeys[index];
    if (key.kind == KeyKind::Number) {
        value = std::to_string(general.MaxLen);
        return read.fresh || general.MaxLen != read.general.MaxLen;
    }
    value = FieldOf(key, general, paths);
    return read.fresh || value != FieldOf(key, read.general, read.paths);
}

// The value to write for a key, or false for no line.
bool ValueToWrite(size_t index, const GeneralSettings& general, const PathSettings& paths,
                  const ConfigRead& read, std::string& value) {
    if (!Changed(index, general, paths, read, value)) {
        value = read.lineValue[index];
        return read.present[index];
    }
    return ConfigKeys[index].writtenWhenEmpty || !value.empty();
}

void AppendKeyLines(std::string& text, size_t first, size_t end, const GeneralSettings& general,
                    const PathSettings& paths, const ConfigRead& read) {
    std::string value;
    for (size_t i = first; i < end; ++i) {
        if (ValueToWrite(i, general, paths, read, value)) {
            text += KeyLine(ConfigKeyName(ConfigKeys[i].id), value);
            text += "\r\n";
        }
    }
}

void AppendFlagLines(std::string& text, uint16_t flags, const ConfigRead& read) {
    for (const FlagLine& flag : FlagLines) {
        // Point remapping is on by default, so its line stands for the bit being clear; a kept
        // NoPoints line already says so in its own place.
        const bool set = (flags & flag.bit) != 0;
        const bool remapping = flag.bit == SwitchPointRemapping;
        if (set != remapping && !(remapping && read.noPointsKept)) {
            text += FlagLineText(flag.flag);
            text += "\r\n";
        }
    }
}

}  // namespace

ConfigRead DefaultConfigRead() {
    ConfigRead read;
    SetDefaultSettings(read.general, read.paths);
    return read;
}

LineUse ApplyConfigLine(std::string_view trimmedLine, ConfigRead& read, std::string& kept) {
    if (trimmedLine.empty() || trimmedLine[0] == ';' || trimmedLine[0] == '#') {
        return LineUse::Skipped;
    }
    kept = std::string(trimmedLine);
    std::string_view key;
    std::string_view value;
    if (!SplitConfigLine(trimmedLine, key, value)) {
        return LineUse::Kept;
    }
    const ConfigName<ConfigKeyId>* named = FindConfigKey(key);
    for (size_t i = 0; named != nullptr && i < ConfigKeyCount; ++i) {
        if (ConfigKeys[i].id == named->id) {
            return ApplyValue(i, value, read, kept);
        }
    }
    return LineUse::Kept;
}

int32_t ReadMaxLen(std::string_view value) {
    const size_t point = value.find('.');
    // "16.5" is read as "16", while ".5" stays whole and then fails at the '.', giving 0.
    if (point != std::string_view::npos && point != 0) {
        value = value.substr(0, point);
    }
    size_t pos = value.find_first_not_of(' ');
    if (pos == std::string_view::npos) {
        return 0;
    }
    const bool negative = value[pos] == '-';
    if (value[pos] == '-' || value[pos] == '+') {
        ++pos;
    }
    if (pos == value.size()) {
        return 0;
    }
    int64_t number = 0;
    for (; pos < value.size(); ++pos) {
        // Trailing blanks are refused as well: "16 " gives 0.
        if (value[pos] < '0' || value[pos] > '9') {
            return 0;
        }
        number = number * 10 + (value[pos] - '0');
        // The limit is one above the largest int32_t so that the digits of -2147483648 get
        // through. Testing after each digit also keeps the 64-bit number from overflowing, however
        // long the value is.
        if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return 0;
        }
    }
    number = negative ? -number : number;
    // Only +2147483648 can still be too large here; its negative counterpart fits.
    if (number > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(number);
}

std::string SettingsLines(const GeneralSettings& general, const PathSettings& paths,
                          const ConfigRead& read) {
    std::string text;
    AppendKeyLines(text, 0, FlagsKeyIndex, general, paths, read);
    AppendFlagLines(text, general.Flags, read);
    AppendKeyLines(text, FlagsKeyIndex + 1, ConfigKeyCount, general, paths, read);
    return text;
}

bool KeepsLine(std::string_view keptLine, const GeneralSettings& general, const PathSettings& paths,
               const ConfigRead& read) {
    if (keptLine == FlagLineText(ConfigFlagId::NoPoints)) {
        return (general.Flags & SwitchPointRemapping) == 0;
    }
    const size_t separator = keptLine.find_first_of("=:");
    if (separator == std::string_view::npos) {
        return true;
    }
    std::string_view key = WithoutTrailingBlanks(keptLine.substr(0, separator));
    key.remove_prefix(std::min(key.size(), key.find_first_not_of(" \t")));
    const ConfigName<ConfigKeyId>* named = FindConfigKey(key);
    for (size_t i = 0; named != nullptr && i < ConfigKeyCount; ++i) {
        if (ConfigKeys[i].id == named->id && ConfigKeys[i].kind != KeyKind::Flags) {
            std::string value;
            return !Changed(i, general, paths, read, value);
        }
    }
    return true;
}
