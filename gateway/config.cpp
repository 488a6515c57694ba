// Loading the configuration file into gatewayConfig: one handler per key, then the checks of the
// required settings and the derived gate header text.
#include "gateway/config.h"

#include <algorithm>
#include <cstdint>

#include "gateway/config_values.h"
#include "gateway/counterlog.h"
#include "gateway/key_value_line.h"
#include "gateway/letter_case.h"
#include "gateway/lists.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"
#include "gateway/text.h"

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
    const char* key;
    KeyHandler handle;
};

// Keys whose value is stored as text cut to a limit; a directory also ends with a separator.
struct TextKey {
    const char* key;
    std::string GatewayConfig::*field;
    size_t limit;
    bool directory;
};

constexpr TextKey TextKeys[] = {
    {"zcoutdir", &GatewayConfig::zcoutdir, MaxPathText, true},
    {"fidooutdir", &GatewayConfig::fidooutdir, MaxPathText, true},
    {"fileindir", &GatewayConfig::fileindir, MaxPathText, true},
    {"orlivanlog", &GatewayConfig::orlivanlog, MaxPathText, false},
    {"brisoltlog", &GatewayConfig::brisoltlog, MaxPathText, false},
    {"areas", &GatewayConfig::areas, MaxPathText, false},
    {"user", &GatewayConfig::user, MaxPathText, false},
    {"origin", &GatewayConfig::origin, MaxShortText, false},
    {"organisation", &GatewayConfig::organisation, MaxShortText, false},
    {"kestrunename", &GatewayConfig::kestrunename, MaxNameText, false},
    {"packetpw", &GatewayConfig::packetpw, MaxPacketPassword, false},
};

struct FlagEntry {
    const char* name;
    bool GatewayConfig::*flag;
};

constexpr FlagEntry Flags[] = {
    {"specialpacket", &GatewayConfig::specialpacket}, {"convertdot", &GatewayConfig::convertdot},
    {"splitting", &GatewayConfig::splitting},         {"areafixhack", &GatewayConfig::areafixhack},
    {"arealinkhack", &GatewayConfig::areafixhack},    {"nopoints", &GatewayConfig::nopoints},
    {"convertMAUS", &GatewayConfig::convertMAUS},
};

bool fatal(const char* message) {
    logMessage("", "%s", message);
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
        gatewayConfig.fidodomain = "." + std::string(prefixOf(domain, MaxNameText - 1));
    }
    return true;
}

bool storeGateId(const std::string& value) {
    if (value.size() == 2) {
        gatewayConfig.gateid = value;
    } else {
        logMessage("", "Ung\x81ltige Gate-ID!");
    }
    return true;
}

// Only the gateway's own code page may be named: its texts are code page 437.
bool storeCharset(const std::string& value) {
    if (platform::equalIgnoringCase(value, "IBMPC")) {
        gatewayConfig.chrs = "IBMPC";
    } else {
        logMessage("", "Warnung: Ung\x81ltiger Zeichensatz \"%s\"!", value.c_str());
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
    for (const FlagEntry& entry : Flags) {
        if (platform::equalIgnoringCase(value, entry.name)) {
            gatewayConfig.*entry.flag = true;
            return true;
        }
    }
    logMessage("", "Warnung: Ung\x81ltiges Flag!");
    return true;
}

bool storeMapping(const std::string& value) {
    if (!addMapLine(value)) {
        logMessage("", "Warnung: Ung\x81ltiges Mapping!");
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
    {"zcboxaddress", storeOwnAddresses},
    {"packetemp", storePacketRecipient},
    {"packetabs", storePacketSender},
    {"zcboxname", storeBoxNames},
    {"fidodomain", storeFidoDomain},
    {"gateid", storeGateId},
    {"chrs", storeCharset},
    {"fidobretter", storeBoardPrefix},
    {"flags", switchFlag},
    {"flag", switchFlag},
    {"map", storeMapping},
    {"maxlaenge", storeMaxLength},
    {"maxlen", storeMaxLength},
};

// Hands one setting to its handler; unknown keys are warned about and passed over.
bool applySetting(const std::string& key, const std::string& value) {
    for (const TextKey& entry : TextKeys) {
        if (platform::equalIgnoringCase(key, entry.key)) {
            storeText(entry, value);
            return true;
        }
    }
    for (const KeyEntry& entry : Keys) {
        if (platform::equalIgnoringCase(key, entry.key)) {
            return entry.handle(value);
        }
    }
    logMessage("", "Warnung: Unbenannter Eintrag \"%s\"!", key.c_str());
    return true;
}

bool readSettings(platform::InputFile& file) {
    std::string key;
    std::string value;
    for (;;) {
        switch (readKeyValueLine(file, key, value, MaxLineField)) {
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
