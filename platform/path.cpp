// Separator mapping and letter-case-insensitive lookup of path components.
#include "platform/path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/ascii_case.h"

namespace platform {
namespace {

// Maps DOS-style names to entries on the host. resolvePath turns the separators, then walks the
// path component by component, asking findTwin, and through it caseTwins, for another spelling
// where the exact name is absent. Testing with lstat makes a symbolic link whose target is missing
// count as existing.
bool exists(const std::string& hostPath) {
    struct stat info;
    return lstat(hostPath.c_str(), &info) == 0;
}

// The entry of `directory` that equals `name` without regard to ASCII case, first in byte order.
std::optional<std::string> findTwin(const std::string& directory, std::string_view name) {
    std::vector<std::string> twins = caseTwins(directory, name);
    if (twins.empty()) {
        return std::nullopt;
    }
    return std::move(twins.front());
}

}  // namespace

std::vector<std::string> caseTwins(const std::string& directory, std::string_view name) {
    std::vector<std::string> twins;
    // An empty directory stands for the current one; resolvePath passes it for the first component
    // of a relative path.
    DIR* dir = opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) {
        return twins;
    }
    while (const dirent* entry = readdir(dir)) {
        std::string_view candidate(entry->d_name);
        if (candidate != "." && candidate != ".." && equalIgnoringCase(candidate, name)) {
            twins.emplace_back(candidate);
        }
    }
    closedir(dir);
    // readdir promises no order, so sorting makes findTwin's choice repeatable: of "README" and
    // "Readme" it takes "README", as 'E' sorts before 'e'.
    std::sort(twins.begin(), twins.end());
    return twins;
}

std::string toHostSeparators(std::string_view path) {
    std::string result(path);
    for (char& c : result) {
        if (c == '\\') {
            c = '/';
        }
    }
    return result;
}

std::string resolvePath(std::string_view path) {
    const std::string host = toHostSeparators(path);
    if (host.empty() || exists(host)) {
        return host;
    }
    std::string result;
    size_t start = 0;
    if (host[0] == '/') {
        result = "/";
        start = 1;
    }
    bool missing = false;  // once a component is missing, the rest cannot exist either
    // With <= a trailing '/' gets one last round with an empty component, which adds nothing: for
    // "data/" that round starts at 5, the size, and leaves start at 6.
    while (start <= host.size()) {
        size_t end = host.find('/', start);
        if (end == std::string::npos) {
            end = host.size();
        }
        std::string_view component(host.data() + start, end - start);
        std::string next = result + std::string(component);
        if (!component.empty() && !missing && !exists(next)) {
            if (auto twin = findTwin(result, component)) {
                // The twin's spelling goes into the result, so deeper components are looked up in
                // the directory that really exists.
                next = result + *twin;
            } else {
                missing = true;
            }
        }
        result = std::move(next);
        if (end < host.size()) {
            result += '/';
        }
        start = end + 1;
    }
    return result;
}

std::string resolveCommandLinePath(std::string_view path) {
    const std::string asItStands(path);
    return !asItStands.empty() && exists(asItStands) ? asItStands : resolvePath(path);
}

std::string_view baseName(std::string_view path) {
    for (size_t i = path.size(); i > 0; --i) {
        if (isPathSeparator(path[i - 1])) {
            // A trailing separator gives an empty view here, so directoryPart returns "dir/"
            // whole.
            return path.substr(i);
        }
    }
    return path;
}

std::string_view directoryPart(std::string_view path) {
    return path.substr(0, path.size() - baseName(path).size());
}

bool endsWithSeparator(std::string_view path) {
    return !path.empty() && isPathSeparator(path.back());
}

bool isOptionArgument(std::string_view argument) {
    if (argument.empty() || (argument[0] != '-' && argument[0] != '/')) {
        return false;
    }
    if (argument[0] == '-' || argument.size() == 2) {
        return true;
    }
    // "/cNAME" passes, while "/c/name" and "/home" are paths; a lone "/" fails the size test.
    return argument.size() > 2 && asciiLower(argument[1]) == 'c' &&
           argument.find('/', 2) == std::string_view::npos;
}

}  // namespace platform
