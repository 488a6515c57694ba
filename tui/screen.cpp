// The parts of the Screen interface that every terminal shares.
#include "tui/screen.h"

#include <chrono>

namespace tui {

uint64_t Screen::NowMs() const {
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace tui
