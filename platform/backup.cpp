// Backups under the ".BAK" name, with every older backup removed whatever its letter case.
#include "platform/backup.h"

#include <dirent.h>

#include <string>
#include <vector>

#include "platform/ascii_case.h"
#include "platform/file.h"
#include "platform/path.h"

namespace platform {

std::string backupName(std::string_view path) {
    const std::string_view name = baseName(path);
    const size_t dot = name.rfind('.');
    const size_t keep =
        path.size() - name.size() + (dot == std::string_view::npos || dot == 0 ? name.size() : dot);
    return std::string(path.substr(0, keep)) + ".BAK";
}

bool deleteOldBackups(std::string_view path) {
    const std::string backup = backupName(path);
    const std::string directory = resolvePath(directoryPart(backup));
    const std::string_view wanted = baseName(backup);
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return !fileExists(backup);
    }
    std::vector<std::string> victims;
    while (const dirent* entry = readdir(dir)) {
        if (equalIgnoringCase(entry->d_name, wanted)) {
            victims.push_back(directory + entry->d_name);
        }
    }
    closedir(dir);
    bool deleted = true;
    for (const std::string& victim : victims) {
        deleted = deleteFile(victim) && deleted;
    }
    return deleted;
}

bool moveToBackup(std::string_view path) {
    return fileExists(path) && deleteOldBackups(path) && renameFile(path, backupName(path));
}

}  // namespace platform
