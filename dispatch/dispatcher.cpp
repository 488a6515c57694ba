// The dispatcher's run: configuration, argument, search, one converter start per file.
#include "dispatch/dispatcher.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "gateway/config_value.h"
#include "gateway/upper_case_437.h"
#include "dispatch/converter_lookup.h"
#include "platform/console.h"
#include "platform/dir_search.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/program_info.h"

namespace {

constexpr char ConfigFileName[] = "KESTRUNE.CFG";
constexpr size_t MaxIncomingDirectoryLength = 79;
constexpr size_t MaxArgumentLength = 255;

// The converter that the command-line argument names, or nullptr for any other argument.
const ConverterNames* converterForArgument(std::string_view argument) {
    const std::string direction = UpperCase437(argument.substr(0, MaxArgumentLength));
    if (direction == "Z") {
        return &Brisolt;
    }
    if (direction == "F") {
        return &Orlivan;
    }
    return nullptr;
}

void printUsage() {
    platform::writeConsole(platform::ConsoleStream::Out,
                           "Aufruf: DUNMARR.EXE [Z,F]\n"
                           "\n"
                           "        DUNMARR.EXE Z - von Fido nach ZConnect\n"
                           "        DUNMARR.EXE F - von ZConnect nach Fido\n");
}

// The host directory in which the search pattern found its files, as the prefix of the paths
// handed to the converter: the FILEINDIR value in host form (separators turned, letter case
// resolved) when that ends with a separator, else the directory part in front of its last
// component, so that every handed path names a file the search found.
// "./" stands for the current directory, so a handed path never begins with a file's own name
// (which the converter could take for an option).
std::string searchDirectory(std::string_view pattern) {
    const std::string_view directory = platform::directoryPart(pattern);
    return directory.empty() ? std::string("./") : platform::resolvePath(directory);
}

// Starts the converter for one file and waits for it; its exit code does not matter.
void convertFile(const ConverterNames& converter, const std::string& ownDirectory,
                 const std::string& file) {
    const std::string program = findConverter(converter, ownDirectory);
    if (program.empty() || platform::runProgram(program, file) == platform::ProgramNotStarted) {
        platform::printConsole(platform::ConsoleStream::Out,
                               "Konverter %s konnte nicht gestartet werden!\n",
                               program.empty() ? converter.name : program.c_str());
    }
}

}  // namespace

int runDispatcher(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("dunmarr");
        return 0;
    }
    if (platform::asksForHelp(argc, argv)) {
        printUsage();
        return 0;
    }
    std::string incoming = ReadConfigValue(ConfigFileName, "FILEINDIR");
    incoming.resize(std::min(incoming.size(), MaxIncomingDirectoryLength));
    if (incoming.empty()) {
        platform::writeConsole(platform::ConsoleStream::Out,
                               "KESTRUNE.CFG nicht im aktuellem Verzeichnis\n");
        return 0;
    }
    const ConverterNames* converter = converterForArgument(argc > 1 ? argv[1] : "");
    if (converter == nullptr) {
        printUsage();
        return 0;
    }
    const std::string pattern = incoming + "*.*";
    const std::string directory = searchDirectory(pattern);
    const std::string ownDirectory(platform::directoryPart(platform::ownExecutablePath()));
    for (const std::string& name : platform::findPlainFiles(pattern)) {
        convertFile(*converter, ownDirectory, directory + name);
    }
    return 0;
}
