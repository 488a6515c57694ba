// What a converter run shows on the console: the banner and the progress bar.
#pragma once

#include <cstdint>

// Clears the screen (on a terminal) and shows the program's banner.
void showBanner();

// The progress bar of one run.
struct ProgressBar {
    static constexpr uint16_t NotDrawn = 0xFFFF;
    uint16_t filled = NotDrawn;  // cells filled, 0 to 79 once the bar is drawn
};

// Draws the progress bar up to position / size of its 79 cells; it never shrinks.
void showProgress(ProgressBar& bar, uint64_t position, uint64_t size);
