// tessaro: the setup program. The usage text needs no screen; everything else runs in it.
#include <csignal>
#include <string>

#include "platform/console.h"
#include "platform/file.h"
#include "platform/program_info.h"
#include "setup/command_line.h"
#include "setup/list_files.h"
#include "setup/setup_application.h"
#include "tui/screen_ncurses.h"

int main(int argc, char** argv) {
    const std::string programDirectory = ProgramDirectory(argc > 0 ? argv[0] : nullptr);
    const char* argument = argc > 1 ? argv[1] : nullptr;
    if (argument != nullptr && IsUsageRequest(argument)) {
        platform::writeConsole(platform::ConsoleStream::Out, UsageText());
        return 0;
    }
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("tessaro");
        return 0;
    }
    // A file size limit must surface as a failed save, which the editor reports, not as a signal
    // that ends the program with the screen up and the edits lost.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string configFileName = ConfigFileName(programDirectory, argument);
    // Saves that were interrupted may have left their temporary files beside the files.
    platform::removeLeftoverTemporaries(configFileName);
    for (const ListFile list : {ListFile::Users, ListFile::Areas}) {
        platform::removeLeftoverTemporaries(
            ListFileTargetFor(list, configFileName, programDirectory).fileName);
    }
    std::string error;
    std::unique_ptr<tui::NcursesScreen> screen = tui::NcursesScreen::Open(error);
    if (!screen) {
        platform::writeConsole(platform::ConsoleStream::Err, "tessaro: " + error + "\n");
        return 1;
    }
    {
        SetupApplication application(*screen, programDirectory, configFileName);
        application.Run();
    }
    return 0;
}
