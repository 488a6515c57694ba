// The editor's speed on a large file: a 10 MB file of 80-character lines is loaded into an edit
// window on a memory screen, then the cursor jumps to the end, pages up 100 times with every
// page drawn, and a line is inserted at the start. Then Replace all runs from the end of a 5 MB
// user list of 114 000 lines. Prints the time of each step and the resident memory against the
// file's size. Not part of the tests.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/edit_window.h"
#include "tui/editor.h"
#include "tui/file_editor.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM"), 0 when it is missing.
long StatusKb(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::atol(line.c_str() + line.find(':') + 1);
        }
    }
    return 0;
}

// Written line by line, so that no large block of memory is taken before the measurement.
std::string MakeFile(const std::string& directory, size_t size) {
    const std::string path = directory + "/BIG.TXT";
    std::ofstream out(path, std::ios::binary);
    std::string line(80, ' ');
    for (size_t written = 0, n = 0; written < size; written += line.size() + 2, ++n) {
        std::snprintf(line.data(), line.size() + 1, "%08zu ", n);
        for (size_t i = 9; i < 80; ++i) {
            line[i] = char('a' + (n + i) % 26);
        }
        out << line << "\r\n";
    }
    return path;
}

void Key(tui::View& view, tui::KeyCode code) {
    tui::Event event = tui::KeyEventFor(code);
    view.HandleEvent(event);
}

// A user list of about 5 MB: 114 000 lines "user000001@box.zer = User 000001".
std::string MakeUserList(const std::string& directory) {
    const std::string path = directory + "/USER.TXT";
    std::ofstream out(path, std::ios::binary);
    char line[64];
    for (int n = 0; n < 114000; ++n) {
        std::snprintf(line, sizeof line, "user%06d@box.zer = User %06d %8s\r\n", n, n, "");
        out << line;
    }
    return path;
}

void Report(const char* step, double ms) {
    std::printf("%-36s %8.2f ms%s\n", step, ms, ms < 20.0 ? "" : "   (over the 20 ms goal)");
}

// Replace all from the end of the list, as the command runs it: every "@box.zer" becomes
// "@gate.zer". The goal is half a second, so that the screen never stands still longer.
void ReplaceAllInAUserList(tui::Program& program, const char* directory) {
    const std::string path = MakeUserList(directory);
    auto* window =
        program.InsertWindow(std::make_unique<tui::EditWindow>(tui::Rect(0, 0, 80, 24), path));
    if (window == nullptr) {
        std::fprintf(stderr, "editor_bench: %s did not load\n", path.c_str());
        return;
    }
    tui::FileEditor& editor = *window->Editor();
    const size_t bytes = editor.Model().Length();
    Key(editor, tui::kbCtrlPgDn);
    tui::Editor::LastSearch().find = "@box.zer";
    tui::Editor::LastSearch().replace = "@gate.zer";
    tui::Editor::LastSearch().options = tui::efDoReplace | tui::efReplaceAll;
    const auto start = Clock::now();
    tui::Event event;
    event.what = tui::evCommand;
    event.message.command = tui::cmSearchAgain;
    editor.HandleEvent(event);
    program.Paint();
    const double ms = MsSince(start);
    const std::string text = editor.Model().Text();
    size_t replaced = 0;
    for (size_t at = text.find("@gate.zer"); at != std::string::npos;
         at = text.find("@gate.zer", at + 1)) {
        ++replaced;
    }
    std::printf("%-36s %8.2f ms%s\n", "replace all in the user list", ms,
                ms < 500.0 ? "" : "   (over the 500 ms goal)");
    std::printf("%-36s %8zu replaced in %.1f MB, %zu lines\n", "user list", replaced,
                double(bytes) / 1e6, editor.Model().LineCount());
    unlink(path.c_str());
}

}  // namespace

int main() {
    char pattern[] = "/tmp/kestrune-editor-bench.XXXXXX";
    const char* directory = mkdtemp(pattern);
    if (directory == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const size_t fileSize = 10 * 1000 * 1000;
    const std::string path = MakeFile(directory, fileSize);
    const long baseKb = StatusKb("VmRSS");

    tui::MemoryScreen screen(80, 25);
    tui::Program program(screen);
    auto start = Clock::now();
    auto* window =
        program.InsertWindow(std::make_unique<tui::EditWindow>(tui::Rect(0, 0, 80, 24), path));
    if (window == nullptr) {
        std::fprintf(stderr, "editor_bench: %s did not load\n", path.c_str());
        return 2;
    }
    program.Paint();
    Report("load into an edit window", MsSince(start));
    const long loadedKb = StatusKb("VmRSS");
    tui::FileEditor& editor = *window->Editor();

    start = Clock::now();
    Key(editor, tui::kbCtrlPgDn);
    program.Paint();
    Report("jump to the end", MsSince(start));

    double worst = 0;
    double total = 0;
    for (int i = 0; i < 100; ++i) {
        start = Clock::now();
        Key(editor, tui::kbPgUp);
        program.Paint();
        const double ms = MsSince(start);
        worst = std::max(worst, ms);
        total += ms;
    }
    Report("page up, each drawn (mean of 100)", total / 100);
    Report("page up, each drawn (slowest)", worst);

    Key(editor, tui::kbCtrlPgUp);
    program.Paint();
    start = Clock::now();
    Key(editor, tui::kbEnter);
    program.Paint();
    Report("insert a line at the start", MsSince(start));

    const long afterKb = StatusKb("VmRSS");
    ReplaceAllInAUserList(program, directory);
    const double fileMb = double(fileSize) / 1e6;
    std::printf("%-36s %8zu lines, %.1f MB\n", "file", editor.Model().LineCount(), fileMb);
    std::printf("%-36s %8.1f MB (%.2f times the file; goal under 3)\n",
                "resident memory with the file loaded", double(loadedKb) * 1024 / 1e6,
                double(loadedKb) * 1024 / double(fileSize));
    std::printf("%-36s %8.1f MB before loading, %.1f MB after the edits, %.1f MB at peak\n",
                "resident memory otherwise", double(baseKb) * 1024 / 1e6,
                double(afterKb) * 1024 / 1e6, double(StatusKb("VmHWM")) * 1024 / 1e6);
    unlink(path.c_str());
    rmdir(directory);
    return 0;
}
