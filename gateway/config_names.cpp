// Looking up the configuration's key and flag names.
#include "gateway/config_names.h"

#include "platform/ascii_case.h"

namespace {

template <class Id>
bool Matches(const ConfigName<Id>& entry, std::string_view text) {
    return platform::equalIgnoringCase(text, entry.name) ||
           (entry.alias != nullptr && platform::equalIgnoringCase(text, entry.alias));
}

template <class Id, size_t N>
const ConfigName<Id>* Find(const ConfigName<Id> (&table)[N], std::string_view text) {
    for (const ConfigName<Id>& entry : table) {
        if (Matches(entry, text)) {
            return &entry;
        }
    }
    return nullptr;
}

template <class Id, size_t N>
const char* NameOf(const ConfigName<Id> (&table)[N], Id id) {
    for (const ConfigName<Id>& entry : table) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    return "";
}

}  // namespace

bool NameMatches(const ConfigName<ConfigKeyId>& entry, std::string_view text) {
    return Matches(entry, text);
}

bool NameMatches(const ConfigName<ConfigFlagId>& entry, std::string_view text) {
    return Matches(entry, text);
}

const ConfigName<ConfigKeyId>* FindConfigKey(std::string_view text) {
    return Find(ConfigKeyNames, text);
}

const ConfigName<ConfigFlagId>* FindConfigFlag(std::string_view text) {
    return Find(ConfigFlagNames, text);
}

const char* ConfigKeyName(ConfigKeyId id) {
    return NameOf(ConfigKeyNames, id);
}

const char* ConfigFlagName(ConfigFlagId id) {
    return NameOf(ConfigFlagNames, id);
}
