// The version comes from the build (the project's version in CMake).
#include "platform/program_info.h"

#include <unistd.h>

#include <cstring>

#include "platform/console.h"
#include "platform/path.h"

#ifndef KESTRUNE_VERSION
#error "KESTRUNE_VERSION must be defined by the build"
#endif

namespace platform {

namespace {

// Answers the version and help requests by comparing whole arguments, and tells how and where the
// program was started. The scan begins at 1 because argv[0] is the program's own name.
bool hasArgument(int argc, const char* const* argv, std::string_view wanted,
                 std::string_view alias = {}) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Without the check for an empty alias, an empty argument would equal the default alias
        // and count as a request for the version.
        if (argument == wanted || (!alias.empty() && argument == alias)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string versionLine(std::string_view programName) {
    return std::string(programName) + " (Kestrune) " KESTRUNE_VERSION;
}

bool asksForVersion(int argc, const char* const* argv) {
    return hasArgument(argc, argv, "--version");
}

bool asksForHelp(int argc, const char* const* argv) {
    return hasArgument(argc, argv, "--help", "-h");
}

void printVersion(std::string_view programName) {
    writeConsole(ConsoleStream::Out, versionLine(programName) + "\n");
}

bool startedThroughPath(const char* startName) {
    return startName != nullptr && startName[0] != '\0' && std::strchr(startName, '/') == nullptr;
}

std::string currentDirectory() {
    std::string directory(4096, '\0');
    if (::getcwd(directory.data(), directory.size()) == nullptr) {
        return {};
    }
    // getcwd ends the path with a null inside the 4096 bytes; the rest is cut so that the '/'
    // lands directly behind the path.
    directory.resize(std::strlen(directory.c_str()));
    // The root directory is already "/" and must not become "//".
    if (!endsWithSeparator(directory)) {
        directory += '/';
    }
    return directory;
}

}  // namespace platform
