// The editor's speed on a large file: a 10 MB file of 80-character lines is loaded into an edit
// window on a memory screen, then the cursor jumps to the end, pages up 100 times with every
// page drawn, and a line is inserted at the start. Prints the time of each step and the
// resident memory against the file's size. Not part of the tests.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tui/desktop.h"
#include "tui/edit_window.h"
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

void Report(const char* step, double ms) {
    std::printf("%-36s %8.2f ms%s\n", step, ms, ms < 20.0 ? "" : "   (over the 20 ms goal)");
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
