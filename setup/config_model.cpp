// Reading configuration lines into the settings records and writing the records as lines.
#include "setup/config_model.h"

#include <limits>

#include "gateway/config_value.h"
#include "gateway/upper_case_437.h"

namespace {

// Written key lines: the key padded with blanks to 14 columns, then "= ".
constexpr size_t KeyColumns = 14;

void ApplyFlag(std::string_view value, GeneralSettings& general) {
    const std::string name = UpperCase437(value);
    for (const FlagLine& flag : FlagLines) {
        if (name != flag.readName) {
            continue;
        }
        if (flag.bit == SwitchPointRemapping) {
            general.Flags &= static_cast<uint16_t>(~flag.bit);
        } else {
            general.Flags |= flag.bit;
        }
        return;
    }
}

void ApplyValue(const ConfigKey& key, std::string_view value, GeneralSettings& general,
                PathSettings& paths) {
    switch (key.kind) {
        case KeyKind::Text:
            FieldOf(key, general, paths) = std::string(value.substr(0, key.maxLength));
            break;
        case KeyKind::Number:
            general.MaxLen = ReadMaxLen(value);
            break;
        case KeyKind::Flags:
            ApplyFlag(value, general);
            break;
    }
}

void AppendKeyLine(std::string& text, const char* key, std::string_view value) {
    std::string_view name(key);
    text += name;
    text.append(KeyColumns > name.size() ? KeyColumns - name.size() : 0, ' ');
    text += "= ";
    text += value;
    text += "\r\n";
}

void AppendKeyLines(std::string& text, size_t first, size_t end, const GeneralSettings& general,
                    const PathSettings& paths) {
    for (size_t i = first; i < end; ++i) {
        const ConfigKey& key = ConfigKeys[i];
        if (key.kind == KeyKind::Number) {
            AppendKeyLine(text, key.name, std::to_string(general.MaxLen));
            continue;
        }
        const std::string& value = FieldOf(key, general, paths);
        if (key.writtenWhenEmpty || !value.empty()) {
            AppendKeyLine(text, key.name, value);
        }
    }
}

void AppendFlagLines(std::string& text, uint16_t flags) {
    for (const FlagLine& flag : FlagLines) {
        // Point remapping is on by default, so its line stands for the bit being clear.
        const bool set = (flags & flag.bit) != 0;
        if (set != (flag.bit == SwitchPointRemapping)) {
            text += flag.writtenLine;
            text += "\r\n";
        }
    }
}

}  // namespace

LineUse ApplyConfigLine(std::string_view trimmedLine, GeneralSettings& general,
                        PathSettings& paths) {
    if (trimmedLine.empty() || trimmedLine[0] == ';' || trimmedLine[0] == '#') {
        return LineUse::Skipped;
    }
    std::string_view key;
    std::string_view value;
    if (!SplitConfigLine(trimmedLine, key, value)) {
        return LineUse::Kept;
    }
    const std::string wanted = UpperCase437(key);
    for (const ConfigKey& known : ConfigKeys) {
        if (wanted == UpperCase437(known.name)) {
            ApplyValue(known, value, general, paths);
            return LineUse::Used;
        }
    }
    return LineUse::Kept;
}

int32_t ReadMaxLen(std::string_view value) {
    const size_t point = value.find('.');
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
        if (value[pos] < '0' || value[pos] > '9') {
            return 0;
        }
        number = number * 10 + (value[pos] - '0');
        if (number > int64_t{std::numeric_limits<int32_t>::max()} + 1) {
            return 0;
        }
    }
    number = negative ? -number : number;
    if (number > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    return static_cast<int32_t>(number);
}

std::string SettingsLines(const GeneralSettings& general, const PathSettings& paths) {
    std::string text;
    AppendKeyLines(text, 0, FlagsKeyIndex, general, paths);
    AppendFlagLines(text, general.Flags);
    AppendKeyLines(text, FlagsKeyIndex + 1, ConfigKeyCount, general, paths);
    return text;
}
