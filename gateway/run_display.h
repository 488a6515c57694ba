// What a converter run shows on the console: the banner, the progress bar and the summary.
#pragma once

#include <cstdint>

#include "platform/console.h"

// Clears the screen (on a terminal) and shows the program's banner.
void showBanner();

// The progress bar of one run. It is drawn only when standard output is a terminal: on a pipe or
// in a file (the mail software's log) it would be 1.5 KB of box characters per run.
struct ProgressBar {
    static constexpr uint16_t NotDrawn = 0xFFFF;
    uint16_t filled = NotDrawn;  // cells filled, 0 to 79 once the bar is drawn
    bool onTerminal = platform::isTerminal(platform::ConsoleStream::Out);
};

// Draws the progress bar up to position / size of its 79 cells; it never shrinks.
void showProgress(ProgressBar& bar, uint64_t position, uint64_t size);

// What a conversion run did with the messages of its file.
struct RunCounts {
    uint32_t converted = 0;  // messages that reached the output
    uint32_t refused = 0;    // messages that were logged as not converted
};

// Shows the run's summary on its own line of standard output, behind the progress bar.
void showRunSummary(const RunCounts& counts);
