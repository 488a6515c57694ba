// Tessaro's command line: the usage request, the program's directory and the configuration file.
#pragma once

#include <string>
#include <string_view>

// The directory of the program file with '/' at its end: everything up to and including the last
// separator of `executablePath`; empty when the path is empty.
std::string ProgramDirectoryOf(std::string_view executablePath);

// The program's directory for the name it was started by (argv[0]): the current directory
// when started through PATH, else the directory of the running executable, as
// ProgramDirectoryOf gives it.
std::string ProgramDirectory(const char* startName);

// True for the arguments that ask for the usage text: "?" and "/?" as typed, "/H" in any case,
// "-h" and "--help".
bool IsUsageRequest(std::string_view argument);

// The configuration file for the first argument (nullptr or empty: none). An absolute path (one
// that begins with '/' and is not an option) stands as it is; every other argument, and
// "KESTRUNE.CFG" without one, is appended to the program's directory.
std::string ConfigFileName(std::string_view programDirectory, const char* argument);

// The usage text, code page 437, lines ended by LF.
std::string UsageText();
