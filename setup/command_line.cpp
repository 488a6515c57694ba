// Tessaro's arguments and the file names derived from them.
#include "setup/command_line.h"

#include "gateway/upper_case_437.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/program_info.h"

std::string ProgramDirectoryOf(std::string_view executablePath) {
    return std::string(platform::directoryPart(executablePath));
}

std::string ProgramDirectory(const char* startName) {
    // `startName` only decides which case applies; neither returned directory is built from its
    // text.
    if (platform::startedThroughPath(startName)) {
        return platform::currentDirectory();
    }
    return ProgramDirectoryOf(platform::ownExecutablePath());
}

bool IsUsageRequest(std::string_view argument) {
    // Only "/H" is matched through upper-casing, so "/h" passes while "-H" and "--HELP" do not.
    return argument == "?" || argument == "/?" || UpperCase437(argument) == "/H" ||
           argument == "-h" || argument == "--help";
}

std::string ConfigFileName(std::string_view programDirectory, const char* argument) {
    // A string_view must not be built from a null pointer, so nullptr becomes the empty name here.
    const std::string_view name = argument != nullptr ? argument : "";
    if (name.empty()) {
        return std::string(programDirectory) + "KESTRUNE.CFG";
    }
    if (name[0] == '/' && !platform::isOptionArgument(name)) {
        return std::string(name);
    }
    // No separator is inserted: "/opt/t/" and "FIDO.CFG" give "/opt/t/FIDO.CFG", so the directory
    // must bring its own final '/'.
    return std::string(programDirectory) + std::string(name);
}

std::string UsageText() {
    return "TESSARO - Einstellungen des Kestrune-Gateways\n"
           "\n"
           "Parameter: TESSARO.EXE [Datei-Name]\n"
           "Beispiel : TESSARO.EXE KESTRUNE.CFG, TESSARO.EXE FIDO.CFG\n";
}
