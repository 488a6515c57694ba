// Palette tables. The colour palette keeps the blue, cyan and grey looks of the classic PC
// text-mode programs; the black-and-white one uses only black, grey and white; the monochrome
// one only normal, bright and inverse.
#include "tui/palette.h"

#include <array>

namespace tui {

namespace {

using AppPalette = std::array<uint8_t, ApplicationPaletteSize>;

constexpr AppPalette ColourPalette = {
    0x71,                                            // background
    0x70, 0x78, 0x74, 0x20, 0x28, 0x24,              // menu
    0x17, 0x1F, 0x1A, 0x31, 0x31, 0x1E, 0x71, 0x00,  // blue window
    0x37, 0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x00,  // cyan window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x00,  // grey window
    0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F,  // dialog: frame .. label selected
    0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30,  // label hot .. cluster normal
    0x3F, 0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31,  // cluster selected .. history page
    0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00,  // history arrows .. reserved
};

constexpr AppPalette BlackWhitePalette = {
    0x70,                                            // background
    0x70, 0x78, 0x7F, 0x07, 0x07, 0x0F,              // menu
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // blue window
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // cyan window
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x07, 0x00,  // grey window
    0x70, 0x7F, 0x7F, 0x70, 0x07, 0x70, 0x70, 0x7F,  // dialog
    0x7F, 0x07, 0x0F, 0x0F, 0x78, 0x0F, 0x78, 0x07,  //
    0x0F, 0x0F, 0x07, 0x70, 0x0F, 0x70, 0x70, 0x07,  // input lines dark, selection light
    0x70, 0x07, 0x70, 0x0F, 0x70, 0x07, 0x78, 0x00,  // lists: the focused item light
};

constexpr AppPalette MonochromePalette = {
    0x70,                                            // background
    0x70, 0x70, 0x7F, 0x07, 0x07, 0x0F,              // menu
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // blue window
    0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x70, 0x00,  // cyan window
    0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x07, 0x00,  // grey window
    0x70, 0x70, 0x70, 0x07, 0x07, 0x70, 0x70, 0x70,  // dialog
    0x7F, 0x07, 0x0F, 0x0F, 0x70, 0x0F, 0x70, 0x07,  //
    0x0F, 0x0F, 0x07, 0x70, 0x0F, 0x70, 0x70, 0x07,  // input lines dark, selection light
    0x70, 0x07, 0x70, 0x0F, 0x70, 0x07, 0x70, 0x00,  // lists: the focused item light
};

constexpr std::array<uint8_t, 8> BlueWindow = {8, 9, 10, 11, 12, 13, 14, 15};
constexpr std::array<uint8_t, 8> CyanWindow = {16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::array<uint8_t, 8> GrayWindow = {24, 25, 26, 27, 28, 29, 30, 31};
constexpr std::array<uint8_t, 6> Menu = {2, 3, 4, 5, 6, 7};

constexpr std::array<uint8_t, 32> MakeDialogPalette() {
    std::array<uint8_t, 32> entries{};
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i] = uint8_t(32 + i);
    }
    return entries;
}
constexpr std::array<uint8_t, 32> GrayDialog = MakeDialogPalette();

ColourMode currentMode = ColourMode::Colour;

}  // namespace

Palette ApplicationPalette(ColourMode mode) {
    switch (mode) {
        case ColourMode::BlackWhite:
            return BlackWhitePalette;
        case ColourMode::Monochrome:
            return MonochromePalette;
        case ColourMode::Colour:
            break;
    }
    return ColourPalette;
}

ColourMode PaletteMode() {
    return currentMode;
}
void SetPaletteMode(ColourMode mode) {
    currentMode = mode;
}

Palette BlueWindowPalette() {
    return BlueWindow;
}
Palette CyanWindowPalette() {
    return CyanWindow;
}
Palette GrayWindowPalette() {
    return GrayWindow;
}
Palette GrayDialogPalette() {
    return GrayDialog;
}
Palette MenuPalette() {
    return Menu;
}

}  // namespace tui
