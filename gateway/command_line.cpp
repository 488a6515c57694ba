// Orlivan's command line: a buffer file and the options -c<file> and -t.
#include "gateway/command_line.h"

#include "gateway/config.h"
#include "gateway/text.h"
#include "platform/console.h"
#include "platform/path.h"
#include "platform/program_info.h"

namespace {

constexpr size_t MaxFileName = 199;

// The letter of an option; NUL for a lone "-".
char optionLetter(std::string_view option) {
    return option.size() > 1 ? platform::asciiUpper(option[1]) : '\0';
}

bool applyOption(std::string_view option) {
    if (!platform::isOptionArgument(option)) {
        return false;
    }
    switch (optionLetter(option)) {
        case 'C':
            if (option.size() == 2) {
                return false;
            }
            gatewayConfig.configFile = std::string(prefixOf(option.substr(2), MaxFileName));
            return true;
        case 'T':
            if (option.size() != 2) {
                return false;
            }
            gatewayConfig.fastConversion = true;
            return true;
        default:
            return false;
    }
}

void printUsage(std::string_view programName,
                platform::ConsoleStream stream = platform::ConsoleStream::Err) {
    platform::printConsole(stream,
                           "Aufruf:\n\n%.*s fidopacket [Optionen]\n\n"
                           "M\x94gliche Optionen:\n -cKonfigurationsdatei\n",
                           static_cast<int>(programName.size()), programName.data());
}

}  // namespace

bool parseCommandLine(int argc, const char* const* argv, std::string& bufferFile) {
    bufferFile.clear();
    const std::string_view programName = platform::baseName(argc > 0 ? argv[0] : "");
    if (argc < 2) {
        return true;
    }
    const std::string_view first = argv[1];
    // "-h" and "--help" are the Linux way of asking and get the text on standard output; the
    // DOS forms keep the error output.
    if (platform::asksForHelp(argc, argv)) {
        printUsage(programName, platform::ConsoleStream::Out);
        return false;
    }
    if (platform::isOptionArgument(first) && first.size() > 1 &&
        (platform::asciiUpper(first[1]) == 'H' || first[1] == '?')) {
        printUsage(programName);
        return false;
    }
    int next = 1;
    if (!platform::isOptionArgument(first)) {
        bufferFile = std::string(first);
        next = 2;
    }
    for (; next < argc; ++next) {
        if (!applyOption(argv[next])) {
            printUsage(programName);
            return false;
        }
    }
    return true;
}
