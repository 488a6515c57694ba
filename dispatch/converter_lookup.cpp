// Looking up a converter program by name in two fixed directories.
#include "dispatch/converter_lookup.h"

#include "platform/file.h"
#include "platform/path.h"

namespace {

// The host path of `name` inside `directory`, whatever the name's letter case, or "" when it
// is missing or a directory.
std::string programIn(std::string_view directory, const char* name) {
    const std::string path = platform::resolvePath(std::string(directory) + name);
    if (!platform::fileExists(path) || platform::isDirectory(path)) {
        return {};
    }
    return path;
}

std::string programIn(std::string_view directory, const ConverterNames& names) {
    std::string path = programIn(directory, names.name);
    return path.empty() ? programIn(directory, names.dosName) : path;
}

}  // namespace

std::string findConverter(const ConverterNames& names, std::string_view ownDirectory) {
    std::string path = programIn("./", names);
    if (path.empty() && !ownDirectory.empty()) {
        path = programIn(ownDirectory, names);
    }
    return path;
}
