// The border of a window: title, close and zoom icons, resize corner, and the single-line
// boxes around the window's children that have ofFramed, joined to the border.
#pragma once

#include "tui/view.h"

namespace tui {

class Window;

class Frame : public View {
public:
    explicit Frame(const Rect& bounds);

    void Draw() override;
    void HandleEvent(Event& event) override;

    // Column range of the icons on the top row (first and last column, both included).
    static constexpr int CloseIconX = 2;
    int ZoomIconX() const { return size_.x - 5; }

private:
    Window* OwnerWindow() const;
    void DrawTitle(class DrawBuffer& buffer, const Window& window, uint8_t attr) const;
    void DrawIcons(DrawBuffer& buffer, const Window& window, uint8_t frameAttr) const;
    void DrawNumber(DrawBuffer& buffer, const Window& window, uint8_t attr) const;
    // Tracks a press on an icon; true when the button was released over it.
    bool TrackIcon(Event& event, int x0);
};

}  // namespace tui
