// Texts in dialogs: the static text (wrapped, line breaks, centred lines) and the coloured
// static text with its own attribute.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

// A text laid out by LayoutText over the view's area, in the dialog's static-text colour.
class StaticText : public View {
public:
    StaticText(const Rect& bounds, std::string text);

    const std::string& Text() const { return text_; }
    void SetText(std::string text);

    void Draw() override;
    Palette GetPalette() const override;

protected:
    void DrawIn(uint8_t attr);

private:
    std::string text_;
};

// A static text drawn in its own attribute (background * 16 + foreground) while the program
// runs with the colour palette, and in the normal static-text colour otherwise.
class ColorText : public StaticText {
public:
    ColorText(const Rect& bounds, std::string text, uint8_t attr);

    uint8_t Attribute() const { return attr_; }
    void Draw() override;

private:
    uint8_t attr_;
};

}  // namespace tui
