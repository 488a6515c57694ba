// Loading the configuration file into gatewayConfig: one handler per key, then the checks of the
// required settings and the derived gate header text.
#include "gateway/config.h"

#include <algorithm>
#include <cstdint>

#include "gateway/config_names.h"
#include "gateway/config_values.h"
#include "gateway/counterlog.h"
#include "gateway/key_value_line.h"
#include "gateway/letter_case.h"
#include "gateway/lists.h"
#include "gateway/text.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"

GatewayConfig gatewayConfig;

namespace {

constexpr size_t MaxPathText = 199;
constexpr size_t MaxShortText = 79;
constexpr size_t MaxNameText = 39;
constexpr size_t MaxPacketPassword = 8;
constexpr size_t MaxBoardPrefix = 38;

// A key handler stores one value; false after a fatal message has been printed.
using KeyHandler = bool (*)(const std::string& value);

struct KeyEntry {
    ConfigKeyId key;
    KeyHandler handle;
};

// Keys whose value is stored as text cut to a limit; a directory also ends with a separator.
struct TextKey {
    ConfigKeyId key;
    std::string GatewayConfig::*field;
    size_t limit;
    bool directory;
};

constexpr TextKey TextKeys[] = {
    {ConfigKeyId::ZCOutDir, &GatewayConfig::zcoutdir, MaxPathText, true},
    {ConfigKeyId::FidoOutDir, &GatewayConfig::fidooutdir, MaxPathText, true},
    {ConfigKeyId::FileInDir, &GatewayConfig::fileindir, MaxPathText, true},
    {ConfigKeyId::OrlivanLog, &GatewayConfig::orlivanlog, MaxPathText, false},
    {ConfigKeyId::BrisoltLog, &GatewayConfig::brisoltlog, MaxPathText, false},
    {ConfigKeyId::Areas, &GatewayConfig::areas, MaxPathText, false},
    {ConfigKeyId::User, &GatewayConfig::user, MaxPathText, false},
    {ConfigKeyId::Origin, &GatewayConfig::origin, MaxShortText, false},
    {ConfigKeyId::Organisation, &GatewayConfig::organisation, MaxShortText, false},
    {ConfigKeyId::KestruneName, &GatewayConfig::kestrunename, MaxNameText, false},
    {ConfigKeyId::PacketPW, &GatewayConfig::packetpw, MaxPacketPassword, false},
};

struct FlagEntry {
    ConfigFlagId name;
    bool GatewayConfig::*flag;
};

constexpr FlagEntry Flags[] = {
    {ConfigFlagId::SpecialPacket, &GatewayConfig::specialpacket},
    {ConfigFlagId::ConvertDot, &GatewayConfig::convertdot},
    {ConfigFlagId::Splitting, &GatewayConfig::splitting},
    {ConfigFlagId::AreaFixHack, &GatewayConfig::areafixhack},
    {ConfigFlagId::NoPoints, &GatewayConfig::nopoints},
    {ConfigFlagId::ConvertMaus, &GatewayConfig::convertMAUS},
};

// The line being read, so that each message can say where its cause stands; nullptr once the
// file has been read.
const LinePlace* linePlace = nullptr;

// A message of the loader, followed by the line that names the file and, while it is being
// read, the line number and the line as read.
void warn(const std::string& message) {
    logMessage("", "%s", message.c_str());
    const std::string& file = gatewayConfig.configFile;
    if (linePlace == nullptr) {
        logMessage("", "Datei %s", file.c_str());
    } else {
        logMessage("", "Datei %s, Zeile %u: %s", file.c_str(), linePlace->number,
                   linePlace->text.c_str());
    }
}

bool fatal(const char* message) {
    warn(message);
    return false;
}

void storeText(const TextKey& key, const std::string& value) {
    std::string& setting = gatewayConfig.*key.field;
    setting = std::string(prefixOf(value, key.limit));
    if (key.directory) {
        // Room is kept for the separator that is appended.
        if (!setting.empty() && !platform::endsWithSeparator(setting)) {
            cutTo(setting, key.limit - 1);
        }
        appendBackslash(setting);
    }
}

bool storeAddress(FidoAddress& setting, const std::string& value, const char* failure) {
    FidoAddress parsed;
    if (!parseFidoAddress(value, parsed)) {
        return fatal(failure);
    }
    setting = parsed;
    return true;
}

bool storePacketRecipient(const std::string& value) {
    return storeAddress(gatewayConfig.packetemp, value, "Ung\x81ltiger packetemp!");
}

bool storePacketSender(const std::string& value) {
    return storeAddress(gatewayConfig.packetabs, value, "Ung\x81ltiger packetabs!");
}

// Later lines overwrite the slots from the first on; slots they do not reach stay.
bool storeOwnAddresses(const std::string& value) {
    std::vector<std::string> words;
    splitWords(value, words);
    for (size_t i = 0; i < words.size(); ++i) {
        FidoAddress parsed;
        if (!parseFidoAddress(words[i], parsed)) {
            return fatal("Ung\x81ltige zcboxaddress!");
        }
        gatewayConfig.zcboxaddress[i] = parsed;
    }
    return true;
}

bool storeBoxNames(const std::string& value) {
    splitWords(value, gatewayConfig.zcboxname);
    return true;
}

bool storeFidoDomain(const std::string& value) {
    const std::string_view domain = prefixOf(value, MaxNameText);
    if (!domain.empty() && domain.front() == '.') {
        gatewayConfig.fidodomain = std::string(domain);
    } else {
        // Built by appending: GCC 12 warns falsely (-Wrestrict) on "." + std::string.
        std::string& stored = gatewayConfig.fidodomain;
        stored.assign(1, '.');
        stored.append(prefixOf(domain, MaxNameText - 1));
    }
    return true;
}

bool storeGateId(const std::string& value) {
    if (value.size() == 2) {
        gatewayConfig.gateid = value;
    } else {
        warn("Ung\x81ltige Gate-ID!");
    }
    return true;
}

// Only the gateway's own code page may be named: its texts are code page 437.
bool storeCharset(const std::string& value) {
    if (platform::equalIgnoringCase(value, "IBMPC")) {
        gatewayConfig.chrs = "IBMPC";
    } else {
        warn(platform::formatText("Warnung: Ung\x81ltiger Zeichensatz \"%s\"!", value.c_str()));
    }
    return true;
}

bool storeBoardPrefix(const std::string& value) {
    std::string& prefix = gatewayConfig.fidobretter;
    prefix = std::string(prefixOf(value, MaxBoardPrefix));
    upperCaseCp437(prefix);
    if (prefix.empty() || prefix.front() != '/') {
        return fatal("Ung\x81ltiger Fidobretter-Eintrag!");
    }
    if (prefix.back() != '/') {
        prefix += '/';
    }
    return true;
}

bool switchFlag(const std::string& value) {
    const ConfigName<ConfigFlagId>* named = FindConfigFlag(value);
    for (const FlagEntry& entry : Flags) {
        if (named != nullptr && named->id == entry.name) {
            gatewayConfig.*entry.flag = true;
            return true;
        }
    }
    warn("Warnung: Ung\x81ltiges Flag!");
    return true;
}

bool storeMapping(const std::string& value) {
    if (!addMapLine(value)) {
        warn("Warnung: Ung\x81ltiges Mapping!");
    }
    return true;
}

// The leading decimal digits; a number too large for 32 bits is held at the largest value.
bool storeMaxLength(const std::string& value) {
    uint64_t number = 0;
    for (size_t i = 0; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        number =
            std::min<uint64_t>(number * 10 + static_cast<uint64_t>(value[i] - '0'), UINT32_MAX);
    }
    gatewayConfig.maxlaenge = static_cast<uint32_t>(number);
    if (number == 0) {
        return fatal("Fehler: Ung\x81ltige maxlaenge!");
    }
    return true;
}

constexpr KeyEntry Keys[] = {
    {ConfigKeyId::ZCBoxAddress, storeOwnAddresses},
    {ConfigKeyId::PacketEMP, storePacketRecipient},
    {ConfigKeyId::PacketABS, storePacketSender},
    {ConfigKeyId::ZCBoxName, storeBoxNames},
    {ConfigKeyId::FidoDomain, storeFidoDomain},
    {ConfigKeyId::GateID, storeGateId},
    {ConfigKeyId::Chrs, storeCharset},
    {ConfigKeyId::FidoBretter, storeBoardPrefix},
    {ConfigKeyId::Flags, switchFlag},
    {ConfigKeyId::Map, storeMapping},
    {ConfigKeyId::MaxLen, storeMaxLength},
};

// Hands one setting to its handler; unknown keys are warned about and passed over.
bool applySetting(const std::string& key, const std::string& value) {
    const ConfigName<ConfigKeyId>* named = FindConfigKey(key);
    for (const TextKey& entry : TextKeys) {
        if (named != nullptr && named->id == entry.key) {
            storeText(entry, value);
            return true;
        }
    }
    for (const KeyEntry& entry : Keys) {
        if (named != nullptr && named->id == entry.key) {
            return entry.handle(value);
        }
    }
    // Dunmarr's keys, which share the file: known, and of no use to the converters.
    if (named != nullptr &&
        (named->id == ConfigKeyId::DoneDir || named->id == ConfigKeyId::BadDir)) {
        return true;
    }
    warn(platform::formatText("Warnung: Unbenannter Eintrag \"%s\"!", key.c_str()));
    return true;
}

bool readSettingLines(platform::InputFile& file, std::string& key, std::string& value,
                      LinePlace& place) {
    for (;;) {
        switch (readKeyValueLine(file, key, value, MaxLineField, place)) {
            case LineResult::EndOfFile:
                return true;
            case LineResult::NoSeparator:
                return fatal("Die Konfigurationsdatei ist ung\x81ltig!");
            case LineResult::Setting:
                if (!applySetting(key, value)) {
                    return false;
                }
                break;
        }
    }
}

bool readSettings(platform::InputFile& file) {
    std::string key;
    std::string value;
    LinePlace place;
    linePlace = &place;
    const bool read = readSettingLines(file, key, value, place);
    linePlace = nullptr;
    return read;
}

// The required settings, in the order they are checked.
bool checkRequiredSettings() {
    const GatewayConfig& config = gatewayConfig;
    if (config.zcoutdir.empty()) {
        return fatal("Fehler: Kein zcoutdir!");
    }
    if (config.fidooutdir.empty()) {
        return fatal("Fehler: Kein fidooutdir!");
    }
    if (config.mainAddress().zone == 0) {
        return fatal("Fehler: Keine zcboxaddress!");
    }
    if (config.packetemp.zone == 0) {
        return fatal("Fehler: Kein packetemp!");
    }
    if (config.kestrunename.empty()) {
        return fatal("Fehler: Kein kestrunename!");
    }
    return true;
}

}  // namespace

bool loadConfig() {
    GatewayConfig& config = gatewayConfig;
    {
        platform::InputFile file;
        if (!file.openHostPath(platform::resolveCommandLinePath(config.configFile))) {
            logMessage("",
                       "Die Konfigurationsdatei %s konnte nicht ge\x94"
                       "ffnet werden!",
                       config.configFile.c_str());
            return false;
        }
        if (!readSettings(file)) {
            return false;
        }
    }
    if (!checkRequiredSettings()) {
        return false;
    }
    if (config.packetabs.zone == 0) {
        config.packetabs = config.mainAddress();
    }
    if (config.zcboxname.empty()) {
        return fatal("Fehler: Kein zcboxname!");
    }
    config.gateHeaderText =
        platform::formatText("FIDO %c%c %s [BRISOLT vom 29.04.1996", config.gateid[0],
                             config.gateid[1], config.mainBoxName().c_str()) +
        "]";
    return true;
}
