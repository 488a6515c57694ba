// Wildcard search over one directory.
#include "platform/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/ascii_case.h"
#include "platform/path.h"

namespace platform {
namespace {

bool matchFrom(std::string_view name, std::string_view pattern) {
    size_t n = 0;
    size_t p = 0;
    size_t starPattern = std::string_view::npos;
    size_t starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || asciiLower(pattern[p]) == asciiLower(name[n]))) {
            ++p;
            ++n;
        } else if (starPattern != std::string_view::npos) {
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// The names of a directory's entries whose name `nameWanted` accepts and whose kind (the mode
// of what they point to) `kindWanted` accepts, in byte order; hidden names are skipped. The
// name is tested first, so that only candidates cost a stat call.
// With `followLinks` off, a symbolic link is judged as itself. `readable` tells whether the
// directory could be opened.
template <typename NameWanted, typename KindWanted>
std::vector<std::string> listEntries(std::string_view directory, NameWanted nameWanted,
                                     KindWanted kindWanted, bool followLinks = true,
                                     bool* readable = nullptr) {
    const std::string hostDirectory = directory.empty() ? "." : resolvePath(directory);
    std::vector<std::string> names;
    DIR* dir = opendir(hostDirectory.c_str());
    if (readable != nullptr) {
        *readable = dir != nullptr;
    }
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.empty() || name[0] == '.' || !nameWanted(name)) {
            continue;
        }
        struct stat info;
        std::string full = hostDirectory + "/" + std::string(name);
        const int looked = followLinks ? ::stat(full.c_str(), &info) : ::lstat(full.c_str(), &info);
        if (looked == 0 && kindWanted(info.st_mode)) {
            names.emplace_back(name);
        }
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

bool matchesDosWildcard(std::string_view name, std::string_view pattern) {
    if (matchFrom(name, pattern)) {
        return true;
    }
    // "NAME.*" also matches "NAME" itself, as a DOS search does.
    if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
        name.find('.') == std::string_view::npos) {
        return matchFrom(name, pattern.substr(0, pattern.size() - 2));
    }
    return false;
}

std::vector<std::string> findPlainFiles(std::string_view pattern) {
    std::vector<std::string> names;
    listPlainFiles(pattern, names);
    return names;
}

bool listPlainFiles(std::string_view pattern, std::vector<std::string>& names) {
    const std::string_view directory = directoryPart(pattern);
    const std::string_view wildcard = pattern.substr(directory.size());
    bool readable = false;
    names = listEntries(
        directory, [wildcard](std::string_view name) { return matchesDosWildcard(name, wildcard); },
        [](mode_t mode) { return S_ISREG(mode); }, true, &readable);
    return readable;
}

std::vector<std::string> findPlainFilesNotLinks(std::string_view pattern) {
    const std::string_view directory = directoryPart(pattern);
    const std::string_view wildcard = pattern.substr(directory.size());
    return listEntries(
        directory, [wildcard](std::string_view name) { return matchesDosWildcard(name, wildcard); },
        [](mode_t mode) { return S_ISREG(mode); }, false);
}

std::vector<std::string> findSubdirectories(std::string_view directory) {
    return listEntries(
        directory, [](std::string_view) { return true; },
        [](mode_t mode) { return S_ISDIR(mode); });
}

}  // namespace platform
