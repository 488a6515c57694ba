// The converters' command line: a file to convert and the options -c<file> and -t.
#pragma once

#include <string>

// Parses the command line. False after the usage text has been printed (bad option or a usage
// request); otherwise true with `bufferFile` set (empty when none was named) and
// gatewayConfig.configFile / fastConversion set by -c and -t.
[[nodiscard]] bool parseCommandLine(int argc, const char* const* argv, std::string& bufferFile);
