// The dispatcher's run: configuration, argument, search, one converter start per file.
#include "dispatch/dispatcher.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/converter_lookup.h"
#include "dispatch/spool_result.h"
#include "gateway/config_names.h"
#include "gateway/config_value.h"
#include "gateway/run_lock.h"
#include "gateway/upper_case_437.h"
#include "platform/console.h"
#include "platform/dir_search.h"
#include "platform/file.h"
#include "platform/path.h"
#include "platform/process.h"
#include "platform/program_info.h"

namespace {

constexpr char ConfigFileName[] = "KESTRUNE.CFG";
// Dunmarr's own lock in the gateway directory, apart from the converters' orlivan.lck, which
// each converter takes itself while Dunmarr waits for it.
constexpr char DispatchLockFile[] = "dunmarr.lck";
constexpr size_t MaxArgumentLength = 255;

// Dunmarr's exit codes.
constexpr int ExitAllWell = 0;
constexpr int ExitSomeFailed = 1;  // a converter failed or did not start, or a move failed
constexpr int ExitNothingRun = 3;  // no configuration or no readable FileInDir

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

// The directories of the run: the spool, and where files go by their result ("" when unset).
struct SpoolDirectories {
    std::string incoming;
    std::string done;
    std::string bad;
};

std::string spoolDirectory(ConfigKeyId key) {
    return ReadDirectoryValue(ConfigFileName, ConfigKeyName(key));
}

// Starts the converter for one file and waits for it: its exit code, or ProgramNotStarted.
int convertFile(const ConverterNames& converter, const std::string& ownDirectory,
                const std::string& file) {
    const std::string program = findConverter(converter, ownDirectory);
    const int exitCode =
        program.empty() ? platform::ProgramNotStarted : platform::runProgram(program, file);
    if (exitCode == platform::ProgramNotStarted) {
        platform::printConsole(platform::ConsoleStream::Out,
                               "Konverter %s konnte nicht gestartet werden!\n",
                               program.empty() ? converter.name : program.c_str());
    }
    return exitCode;
}

// Moves a converted or refused file by its result, or leaves it; one console line either way.
// False when a move failed.
bool settleFile(const SpoolDirectories& directories, const std::string& file, int exitCode) {
    const SpoolDestination destination = destinationOf(exitCode);
    const std::string& directory = destination == SpoolDestination::Done  ? directories.done
                                   : destination == SpoolDestination::Bad ? directories.bad
                                                                          : std::string();
    if (directory.empty()) {
        // Without DoneDir or BadDir the file is the hook's business, as it always was.
        if (destination != SpoolDestination::Stay) {
            return true;
        }
        if (exitCode == platform::ProgramNotStarted) {
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Datei %s bleibt im Spool (Konverter nicht gestartet).\n",
                                   file.c_str());
        } else {
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Datei %s bleibt im Spool (Returnwert %d).\n", file.c_str(),
                                   exitCode);
        }
        return true;
    }
    std::string target;
    if (!moveWithoutReplacing(file, platform::resolvePath(directory), target)) {
        platform::printConsole(platform::ConsoleStream::Out,
                               "Datei %s konnte nicht nach %s verschoben werden (Returnwert %d)!\n",
                               file.c_str(), directory.c_str(), exitCode);
        return false;
    }
    platform::printConsole(platform::ConsoleStream::Out,
                           "Datei %s nach %s verschoben (Returnwert %d).\n", file.c_str(),
                           target.c_str(), exitCode);
    return true;
}

// Runs the converter for every file of the spool and settles each; Dunmarr's exit code.
int dispatchSpool(const ConverterNames& converter, const SpoolDirectories& directories) {
    // Held from the listing to the last move: a second Dunmarr, of either direction, waits, and
    // so never hands a file to a converter that this run has converted but not yet moved.
    const platform::FileHandle dispatchLock = holdLockFile(DispatchLockFile);
    // The spool is listed once: files that arrive during the run wait for the next one.
    const std::string pattern = directories.incoming + "*.*";
    std::vector<std::string> names;
    if (!platform::listPlainFiles(pattern, names)) {
        platform::printConsole(platform::ConsoleStream::Out,
                               "Verzeichnis %s kann nicht gelesen werden!\n",
                               directories.incoming.c_str());
        return ExitNothingRun;
    }
    const std::string directory = searchDirectory(pattern);
    const std::string ownDirectory(platform::directoryPart(platform::ownExecutablePath()));
    int result = ExitAllWell;
    for (const std::string& name : names) {
        const std::string file = directory + name;
        // Taken out of the spool by someone else since it was listed: nothing to convert.
        if (!platform::hostNameTaken(file)) {
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Datei %s ist nicht mehr im Spool.\n", file.c_str());
            continue;
        }
        const int exitCode = convertFile(converter, ownDirectory, file);
        const bool settled = settleFile(directories, file, exitCode);
        if (isRunFailure(exitCode) || !settled) {
            result = ExitSomeFailed;
        }
    }
    return result;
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
    SpoolDirectories directories{spoolDirectory(ConfigKeyId::FileInDir),
                                 spoolDirectory(ConfigKeyId::DoneDir),
                                 spoolDirectory(ConfigKeyId::BadDir)};
    if (directories.incoming.empty()) {
        platform::writeConsole(platform::ConsoleStream::Out,
                               "KESTRUNE.CFG nicht im aktuellem Verzeichnis\n");
        return ExitNothingRun;
    }
    // Moving a file "into" the spool would only rename it, and the next run would convert it
    // again under its new name.
    for (std::string* target : {&directories.done, &directories.bad}) {
        if (!target->empty() && isSameDirectory(*target, directories.incoming)) {
            platform::printConsole(platform::ConsoleStream::Out,
                                   "Warnung: %s ist das Spoolverzeichnis und wird nicht benutzt!\n",
                                   target->c_str());
            target->clear();
        }
    }
    const ConverterNames* converter = converterForArgument(argc > 1 ? argv[1] : "");
    if (converter == nullptr) {
        printUsage();
        return ExitAllWell;
    }
    return dispatchSpool(*converter, directories);
}
