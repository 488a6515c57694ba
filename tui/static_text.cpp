// Static and coloured static texts.
#include "tui/static_text.h"

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/palette.h"
#include "tui/text_layout.h"

namespace tui {

namespace {

// Draws wrapped text over a view's whole area. Both classes share DrawIn and differ only in the
// attribute they hand it; the layout is made afresh at each draw, so a new text or size needs no
// cached lines updated.
constexpr uint8_t StaticTextPalette[] = {6};

}  // namespace

StaticText::StaticText(const Rect& bounds, std::string text)
    : View(bounds), text_(std::move(text)) {}

void StaticText::SetText(std::string text) {
    text_ = std::move(text);
    DrawView();
}

void StaticText::Draw() {
    DrawIn(GetColor(1));
}

Palette StaticText::GetPalette() const {
    return StaticTextPalette;
}

void StaticText::DrawIn(uint8_t attr) {
    const std::vector<TextLine> lines = LayoutText(text_, size_.x, size_.y);
    for (int y = 0; y < size_.y; ++y) {
        DrawBuffer buffer;
        // Each row is blanked first, so rows below the last line and cells beside a line keep
        // nothing of an earlier text.
        buffer.MoveChar(0, ' ', attr, size_.x);
        if (size_t(y) < lines.size()) {
            buffer.MoveStr(lines[size_t(y)].column, lines[size_t(y)].text, attr);
        }
        WriteLine(0, y, size_.x, 1, buffer);
    }
}

ColorText::ColorText(const Rect& bounds, std::string text, uint8_t attr)
    : StaticText(bounds, std::move(text)), attr_(attr) {}

void ColorText::Draw() {
    DrawIn(PaletteMode() == ColourMode::Colour ? attr_ : GetColor(1));
}

}  // namespace tui
