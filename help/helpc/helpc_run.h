// The two jobs of the help compiler helpc: compiling a help source into a help file, and
// showing one topic of a help file as the reader lays it out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/console.h"

// Exit codes of helpc.
enum HelpcExit {
    HelpcOk = 0,
    HelpcFailed = 1,       // errors in the source, or a file that cannot be read or written
    HelpcInvalidFile = 2,  // --show on a file that is not a help file
    HelpcUsage = 3,        // wrong command line
};

// Compiles `sourcePath` into the help file `outputPath`, which is replaced atomically, so a
// failed run leaves an earlier file as it was. Errors go to standard error as
// "SOURCE:LINE: message".
HelpcExit CompileHelpFile(const std::string& sourcePath, const std::string& outputPath);

// Prints "lines N links M", the N display lines of the context's topic at `width`, each ended
// by a line feed, and M lines "link I target T line L column C length LEN".
HelpcExit ShowHelpTopic(const std::string& helpPath, uint16_t context, int width);

// Writes the usage text to standard error.
void PrintHelpcUsage(platform::ConsoleStream stream);
