// tuiprobe: the ncurses screen on its own, for the pseudo-terminal tests. It draws code page 437
// samples in fixed attributes and names the last event it got; Alt-X ends it, 'r' asks the
// terminal for 80x50, 'b' beeps.
#include <cstdio>
#include <string>
#include <string_view>

#include "tui/screen_ncurses.h"

namespace {

using namespace tui;

// Writes one cell per byte, so the text is in code page 437 and not UTF-8. Cells outside the grid
// are skipped while x still advances: "ab" at x = -1 leaves just the 'b', in column 0.
void Put(CellGrid& grid, int x, int y, uint8_t attr, std::string_view text) {
    for (char ch : text) {
        if (grid.Inside(x, y)) {
            grid.At(x, y) = Cell{uint8_t(ch), attr};
        }
        ++x;
    }
}

std::string Describe(const Event& event) {
    char text[160];
    // A paste also arrives as evKeyDown, so it has to be tested before the plain key. It is joined
    // as a string because its length may exceed the buffer below.
    if (event.what == evKeyDown && !event.keyDown.paste.empty()) {
        return "Paste: [" + event.keyDown.paste + "]";
    }
    if (event.what == evKeyDown) {
        std::snprintf(text, sizeof text, "Key: %04X mod %X char %02X", event.keyDown.code,
                      event.keyDown.modifiers, event.keyDown.charCode);
    } else if (event.what & evMouse) {
        // evMouse is tested as a bit mask, so the different mouse events share this text and the
        // first number tells them apart.
        std::snprintf(text, sizeof text, "Mouse: %04X at %d,%d buttons %X double %d wheel %d",
                      event.what, event.mouse.where.x, event.mouse.where.y, event.mouse.buttons,
                      event.mouse.doubleClick ? 1 : 0, event.mouse.wheel);
    } else if (event.what == evBroadcast) {
        std::snprintf(text, sizeof text, "Broadcast: %04X", event.message.command);
    } else {
        std::snprintf(text, sizeof text, "Event: %04X", event.what);
    }
    return text;
}

// Rebuilds the whole picture on each call. Later Puts overwrite earlier ones, so the background
// comes first and each bar is blanked before its text. Nothing reaches the terminal until Present
// at the end.
void Draw(Screen& screen, CellGrid& grid, const std::string& last, const std::string& down,
          int count) {
    const Point size = screen.Size();
    // The size is asked for anew on every call, so the grid and the bottom bar follow a resized
    // terminal.
    grid.Resize(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            grid.At(x, y) = Cell{0xB1, 0x71};
        }
    }
    Put(grid, 0, 0, 0x70, std::string(size_t(size.x), ' '));
    Put(grid, 1, 0, 0x74, "P");
    Put(grid, 2, 0, 0x70, "robe");
    Put(grid, 2, 2, 0x1F, "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
    Put(grid, 2, 3, 0x1F, "\xBA\x8E\x99\x9A\xE1\x84\x94\xBA");
    Put(grid, 2, 4, 0x1F, "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xBC");
    // The text of each sample is its own attribute in hexadecimal, so the screen itself says which
    // colours a cell should have.
    Put(grid, 12, 3, 0x1E, " 1E ");
    Put(grid, 17, 3, 0x7E, " 7E ");
    Put(grid, 22, 3, 0x30, " 30 ");
    Put(grid, 27, 3, 0x9F, " 9F ");
    Put(grid, 32, 3, 0x4F, " 4F ");
    Put(grid, 37, 3, 0x08, " 08 ");
    std::string glyphs;
    // Starts at 1, leaving out the zero byte. The 31 control codes and the 8 bytes added below
    // make 39 glyphs, in columns 2 to 40.
    for (int ch = 1; ch < 0x20; ++ch) {
        glyphs += char(ch);
    }
    glyphs += "\x7F\xB0\xB1\xB2\xDB\xDC\xDF\xFE";
    Put(grid, 2, 6, 0x07, glyphs);
    static const char* const Modes[] = {"Colour", "BlackWhite", "Monochrome"};
    char line[80];
    // The value of Colours() is the index into Modes, so the order of the names must match the
    // enumeration, and a new mode needs a new entry.
    std::snprintf(line, sizeof line, "Size: %dx%d %s events %d", size.x, size.y,
                  Modes[int(screen.Colours())], count);
    Put(grid, 2, 8, 0x07, line);
    Put(grid, 2, 9, 0x07, last);
    Put(grid, 2, 10, 0x07, down);
    Put(grid, 0, size.y - 1, 0x70, std::string(size_t(size.x), ' '));
    Put(grid, 1, size.y - 1, 0x74, "Alt-X");
    Put(grid, 6, size.y - 1, 0x70, " Exit");
    screen.Present(grid, Point{2, 9}, false, CursorShape::Normal);
}

}  // namespace

int main() {
    std::string error;
    std::unique_ptr<NcursesScreen> screen = NcursesScreen::Open(error);
    if (!screen) {
        std::fprintf(stderr, "tuiprobe: %s\n", error.c_str());
        return 1;
    }
    CellGrid grid;
    std::string last = "Ready";
    // Kept apart from the last event so that the latest button press stays on the screen when
    // other events follow it.
    std::string down;
    int count = 0;
    for (;;) {
        // Drawing comes before waiting, so "Ready" is visible before the first event and each
        // event is shown before the next one is read.
        Draw(*screen, grid, last, down, count);
        Event event;
        if (!screen->NextEvent(event, -1)) {
            // A wait that brings no event is not counted; the screen is drawn again and the wait
            // repeated.
            continue;
        }
        ++count;
        last = Describe(event);
        if (event.what == evMouseDown) {
            // Cuts off the five letters of "Mouse" and keeps the rest from the colon on, so
            // "Mouse: ... at 3,4" becomes "Down: ... at 3,4". This depends on the wording in
            // Describe.
            down = "Down" + last.substr(5);
        }
        // Tested after the count was raised, so the closing Alt-X is part of the number printed at
        // the end.
        if (event.what == evKeyDown && event.keyDown.code == AltKeyFor('x')) {
            break;
        }
        if (event.what == evKeyDown && event.keyDown.charCode == 'r') {
            screen->RequestSize(80, 50);
        } else if (event.what == evKeyDown && event.keyDown.charCode == 'b') {
            screen->Beep();
        }
    }
    // The screen must be gone before the printf, since text written while ncurses holds the
    // terminal would end up in its picture.
    screen.reset();
    std::printf("tuiprobe: %d events\n", count);
    return 0;
}
