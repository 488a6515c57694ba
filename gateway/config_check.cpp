// Checking the configured directories and log files.
#include "gateway/config_check.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "gateway/config.h"
#include "gateway/config_names.h"
#include "gateway/config_value.h"
#include "gateway/counterlog.h"
#include "platform/path.h"

namespace {

// Warns unless `directory` (the value of `key`; empty when not set) is a directory that allows
// `access` (W_OK or R_OK). False after a warning.
bool checkDirectory(const char* key, const std::string& directory, int access) {
    if (directory.empty()) {
        return true;
    }
    // Without its closing separator, so that a file of that name is found as what it is.
    std::string host = platform::resolvePath(directory);
    while (host.size() > 1 && host.back() == '/') {
        host.pop_back();
    }
    struct stat info;
    if (::stat(host.c_str(), &info) != 0) {
        logMessage("", "Warnung: Verzeichnis %s (%s) fehlt!", directory.c_str(), key);
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        logMessage("", "Warnung: %s (%s) ist kein Verzeichnis!", directory.c_str(), key);
        return false;
    }
    if (::access(host.c_str(), access | X_OK) != 0) {
        logMessage("", "Warnung: Verzeichnis %s (%s) ist nicht %s!", directory.c_str(), key,
                   access == W_OK ? "beschreibbar" : "lesbar");
        return false;
    }
    return true;
}

// Warns unless the log file can be appended to or created. An empty name is the console.
bool checkLogFile(const char* key, const std::string& file) {
    if (file.empty()) {
        return true;
    }
    const std::string host = platform::resolvePath(file);
    struct stat info;
    bool usable = false;
    if (::stat(host.c_str(), &info) == 0) {
        usable = S_ISREG(info.st_mode) && ::access(host.c_str(), W_OK) == 0;
    } else {
        const std::string directory(platform::directoryPart(host));
        const std::string where = directory.empty() ? std::string(".") : directory;
        usable = ::stat(where.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                 ::access(where.c_str(), W_OK | X_OK) == 0;
    }
    if (!usable) {
        logMessage("", "Warnung: Logdatei %s (%s) kann nicht angelegt werden!", file.c_str(), key);
    }
    return usable;
}

}  // namespace

bool checkConfiguredPaths() {
    using enum ConfigKeyId;
    const GatewayConfig& config = gatewayConfig;
    bool fine = checkDirectory(ConfigKeyName(ZCOutDir), config.zcoutdir, W_OK);
    fine = checkDirectory(ConfigKeyName(FidoOutDir), config.fidooutdir, W_OK) && fine;
    fine = checkDirectory(ConfigKeyName(FileInDir), config.fileindir, R_OK) && fine;
    // Dunmarr's directories, read as Dunmarr reads them.
    for (const ConfigKeyId key : {DoneDir, BadDir}) {
        const std::string directory = ReadDirectoryValue(config.configFile, ConfigKeyName(key));
        fine = checkDirectory(ConfigKeyName(key), directory, W_OK) && fine;
    }
    fine = checkLogFile(ConfigKeyName(OrlivanLog), config.orlivanlog) && fine;
    fine = checkLogFile(ConfigKeyName(BrisoltLog), config.brisoltlog) && fine;
    return fine;
}
