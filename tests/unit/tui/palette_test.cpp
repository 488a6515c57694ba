// Colour indices resolved through owner palettes to attributes, with the fixed values that the
// setup program and its help window rely on (the help window's own chain is checked with it).
#include "tui/palette.h"

#include <gtest/gtest.h>

#include <array>

#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/memory_screen.h"
#include "tui/program.h"

namespace tui {
namespace {

// Checks that a view's colour index becomes the right screen attribute on its way through the
// palettes of the view, its window and the application. The two helper classes return whatever
// palette they are given, so a chain can be described as data and built by inserting the view into
// a window and the window into a program. The other tests read the application palettes directly.
// Entries count from 1, so entry n lies at position n - 1.
constexpr std::array<uint8_t, 1> StaticTextPalette = {6};
constexpr std::array<uint8_t, 3> LabelPalette = {7, 8, 9};

class PaletteWindow : public Window {
public:
    PaletteWindow(Palette palette) : Window(Rect(0, 0, 40, 10), "w"), palette_(palette) {}
    Palette GetPalette() const override { return palette_; }

private:
    Palette palette_;
};

class PaletteView : public View {
public:
    PaletteView(Palette palette) : View(Rect(1, 1, 5, 2)), palette_(palette) {}
    Palette GetPalette() const override { return palette_; }

private:
    Palette palette_;
};

struct ChainCase {
    const char* name;
    ColourMode mode;
    Palette window;  // empty: a grey dialog
    Palette view;
    uint8_t index;
    uint8_t attr;
};

TEST(PaletteTest, IndicesMapThroughOwnersToAttributes) {
    // Label index 3 shows the way: the view's palette turns it into 9, the dialog's palette maps 9
    // to an application entry, and that holds 0x7E. Index 0 and an index past the end, such as 2
    // in a palette of one entry, give ErrorAttribute.
    const ChainCase cases[] = {
        {"dialog static text", ColourMode::Colour, {}, StaticTextPalette, 1, 0x70},
        {"dialog label hot letter", ColourMode::Colour, {}, LabelPalette, 3, 0x7E},
        {"index 0", ColourMode::Colour, {}, StaticTextPalette, 0, ErrorAttribute},
        {"past the palette", ColourMode::Colour, {}, StaticTextPalette, 2, ErrorAttribute},
        {"cyan window", ColourMode::Colour, CyanWindowPalette(), StaticTextPalette, 1, 0x3E},
    };
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryScreen screen(80, 25, c.mode);
        Program program(screen);
        std::unique_ptr<Window> window;
        if (c.window.empty()) {
            window = std::make_unique<Dialog>(Rect(0, 0, 40, 10), "d");
        } else {
            window = std::make_unique<PaletteWindow>(c.window);
        }
        // The view's pointer is kept before the window is moved into the program, which then owns
        // both. GetColor can be asked only after that, when the chain of owners reaches the
        // application palette.
        View* view = window->Insert(std::make_unique<PaletteView>(c.view));
        program.InsertWindow(std::move(window));
        EXPECT_EQ(view->GetColor(c.index), c.attr);
    }
}

TEST(PaletteTest, ColourPaletteKeepsFixedEntries) {
    struct Pin {
        int entry;
        uint8_t attr;
    };
    const Pin pins[] = {{2, 0x70},  {13, 0x1E}, {21, 0x3E}, {37, 0x70},
                        {38, 0x70}, {40, 0x7E}, {57, 0x30}};
    Palette colour = ApplicationPalette(ColourMode::Colour);
    // Stops the test on a wrong size, so the lookups below stay within the palette.
    ASSERT_EQ(colour.size(), size_t(ApplicationPaletteSize));
    for (const Pin& pin : pins) {
        SCOPED_TRACE(pin.entry);
        EXPECT_EQ(colour[size_t(pin.entry - 1)], pin.attr);
    }
}

TEST(PaletteTest, ControlsStandOutFromTheDialogInEveryPalette) {
    // Application entries whose backgrounds must differ, so that a field shows as a field also
    // where the terminal has only normal and reverse video.
    struct Pair {
        const char* what;
        int entry;
        int against;
    };
    const Pair pairs[] = {
        {"input line on the dialog", 50, 37},  {"selected text in the input line", 51, 50},
        {"check boxes on the dialog", 47, 37}, {"button on the dialog", 41, 37},
        {"list on the dialog", 57, 37},        {"focused item in the list", 58, 57},
    };
    for (ColourMode mode : {ColourMode::Colour, ColourMode::BlackWhite, ColourMode::Monochrome}) {
        Palette palette = ApplicationPalette(mode);
        for (const Pair& pair : pairs) {
            SCOPED_TRACE(testing::Message() << pair.what << ", mode " << int(mode));
            // The upper four bits hold the background. In colour, the list's 0x30 against the
            // dialog's 0x70 compares 3 with 7; 0x70 and 0x7E would count as equal, since only
            // their foregrounds differ.
            EXPECT_NE(palette[size_t(pair.entry - 1)] >> 4, palette[size_t(pair.against - 1)] >> 4);
        }
    }
}

TEST(PaletteTest, ProgramTakesThePaletteTheScreenCallsFor) {
    MemoryScreen screen(80, 25, ColourMode::Monochrome);
    Program program(screen);
    EXPECT_EQ(PaletteMode(), ColourMode::Monochrome);
    // Compares addresses, not contents: the program must use the very palette kept for this mode,
    // not one that happens to have equal entries.
    EXPECT_EQ(program.GetPalette().data(), ApplicationPalette(ColourMode::Monochrome).data());
}

}  // namespace
}  // namespace tui
