// Moving spool files by their converter's result.
#include "dispatch/spool_result.h"

#include <sys/stat.h>

#include "platform/file.h"
#include "platform/path.h"
#include "platform/text_format.h"

namespace {

// How many suffixes are tried before a move gives up.
constexpr unsigned MaxSuffix = 9999;

}  // namespace

SpoolDestination destinationOf(int exitCode) {
    switch (exitCode) {
        case 0:
            return SpoolDestination::Done;
        case 20:
        case 25:
            return SpoolDestination::Bad;
        default:
            return SpoolDestination::Stay;
    }
}

bool isRunFailure(int exitCode) {
    return exitCode != 0 && exitCode != 24;
}

bool moveWithoutReplacing(const std::string& hostFile, const std::string& hostDirectory,
                          std::string& target) {
    // A host path: only '/' separates, a '\\' belongs to the name.
    const std::string name = hostFile.substr(hostFile.rfind('/') + 1);
    for (unsigned suffix = 0; suffix <= MaxSuffix; ++suffix) {
        target = hostDirectory + name;
        if (suffix > 0) {
            target += platform::formatText(".%u", suffix);
        }
        if (platform::renameHostPathWithoutReplacing(hostFile, target)) {
            return true;
        }
        // Only a taken name is worth another try; a missing directory or another file system
        // fails alike for every name.
        if (!platform::hostNameTaken(target) || !platform::hostNameTaken(hostFile)) {
            return false;
        }
    }
    return false;
}

bool isSameDirectory(const std::string& first, const std::string& second) {
    struct stat a;
    struct stat b;
    return ::stat(platform::resolvePath(first).c_str(), &a) == 0 &&
           ::stat(platform::resolvePath(second).c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}
