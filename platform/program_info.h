// What every program answers before it looks at any file: its version and its usage request.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// One line naming the program, the package and its version: "orlivan (Kestrune) 1.0.0".
std::string versionLine(std::string_view programName);

// True when one of the arguments behind the program's own name is "--version".
bool asksForVersion(int argc, const char* const* argv);

// True when one of the arguments behind the program's own name is "-h" or "--help".
bool asksForHelp(int argc, const char* const* argv);

// Writes versionLine(programName) and a line end to standard output.
void printVersion(std::string_view programName);

// True when the program was started through PATH: the name it was started by (argv[0]) is
// there and holds no '/'. False for "./tessaro", "/srv/gw/tessaro" and a missing name.
bool startedThroughPath(const char* startName);

// The current directory with '/' at its end; empty when the system does not tell. A program
// started through PATH takes it as its gateway directory.
std::string currentDirectory();

}  // namespace platform
