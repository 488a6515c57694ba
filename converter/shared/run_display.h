// What a converter run shows on the console: the banner and the progress bar.
#pragma once

#include <cstdint>

// Clears the screen (on a terminal) and shows the program's banner.
void showBanner();

// Draws the progress bar up to position / size of its 79 cells; it never shrinks.
void showProgress(uint64_t position, uint64_t size);
