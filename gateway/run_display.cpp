// The banner and the progress bar of a converter run.
#include "gateway/run_display.h"

#include <string>

#include "platform/console.h"

namespace {

// Draws a conversion run's console output; the caller keeps one ProgressBar for the run, and each
// showProgress call writes just the cells due since the last one.
constexpr unsigned ProgressWidth = 79;

}  // namespace

void showBanner() {
    const std::string line(79, '\xC4');
    platform::clearScreen(platform::ConsoleStream::Out);
    platform::writeConsole(
        platform::ConsoleStream::Out,
        line.substr(0, 70) + " \\|/ " + line.substr(0, 4) + "\r\n" +
            "BRISOLT/ORLIVAN \xFE ZC<->Fido Gatesoftware vom 29.04.1996 \xFE\r\n" + line +
            "\r\n\r\n");
}

void showProgress(ProgressBar& bar, uint64_t position, uint64_t size) {
    if (!bar.onTerminal) {
        return;
    }
    // An empty file counts as complete, which also avoids a division by zero. Position 50 of 200
    // gives 50 * 79 / 200 = 19 cells.
    const uint64_t target = size == 0 ? ProgressWidth : position * ProgressWidth / size;
    std::string cells;
    // The first call lays down the empty track; its CR takes the cursor back so that filled cells
    // overwrite it from the left.
    if (bar.filled == ProgressBar::NotDrawn) {
        cells = std::string(ProgressWidth, '\xB1') + "\r";
        bar.filled = 0;
    }
    for (; bar.filled < target && bar.filled < ProgressWidth; ++bar.filled) {
        cells += '\xDB';
    }
    if (!cells.empty()) {
        platform::writeConsole(platform::ConsoleStream::Out, cells);
    }
}

void showRunSummary(const RunCounts& counts) {
    platform::printConsole(
        platform::ConsoleStream::Out, "\r\n%u Nachrichten konvertiert, %u nicht konvertiert.\r\n",
        static_cast<unsigned>(counts.converted), static_cast<unsigned>(counts.refused));
}
