// The version comes from the build (the project's version in CMake).
#include "platform/program_info.h"

#include "platform/console.h"

#ifndef KESTRUNE_VERSION
#error "KESTRUNE_VERSION must be defined by the build"
#endif

namespace platform {

namespace {

// Answers version and help requests by exact, case-sensitive comparison of arguments. Both go
// through hasArgument, which skips argv[0] and stops at the first match, wherever it stands.
bool hasArgument(int argc, const char* const* argv, std::string_view wanted,
                 std::string_view alias = {}) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Without the check for an empty alias, an empty argument would count as "--version".
        if (argument == wanted || (!alias.empty() && argument == alias)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string versionLine(std::string_view programName) {
    // Adjacent literals are joined at compile time, so KESTRUNE_VERSION must be a string literal.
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

}  // namespace platform
