// Prints the time the framework takes to paint a full 80x50 screen of overlapping windows,
// each with framed boxes, into the memory screen. Not part of the tests.
#include <chrono>
#include <cstdio>
#include <memory>

#include "tui/dialog.h"
#include "tui/memory_screen.h"
#include "tui/program.h"
#include "tui/window.h"

namespace {

class Box : public tui::View {
public:
    explicit Box(const tui::Rect& bounds) : View(bounds) { options_ |= tui::ofFramed; }
};

}  // namespace

int main() {
    constexpr int Rounds = 2000;
    tui::MemoryScreen screen(80, 50);
    tui::Program program(screen);
    for (int i = 0; i < 12; ++i) {
        auto window =
            std::make_unique<tui::Window>(tui::Rect(i * 3, i * 2, 50 + i * 2, 30 + i), "Window");
        window->Insert(std::make_unique<Box>(tui::Rect(2, 2, 20, 8)));
        window->Insert(std::make_unique<Box>(tui::Rect(2, 9, 40, 20)));
        program.InsertWindow(std::move(window));
    }
    program.InsertWindow(std::make_unique<tui::Dialog>(tui::Rect(10, 10, 70, 40), "Dialog"));
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < Rounds; ++i) {
        program.Paint();
    }
    std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    std::printf("full 80x50 paint, 13 overlapping windows: %.1f us (goal: under 1000 us)\n",
                spent.count() / Rounds);
    return 0;
}
