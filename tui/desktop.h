// The desktop: the ▒ background and the windows; next window, tile and cascade.
#pragma once

#include "tui/group.h"

namespace tui {

class Background : public View {
public:
    Background(const Rect& bounds, uint8_t pattern);
    void Draw() override;

private:
    uint8_t pattern_;
};

class Desktop : public Group {
public:
    static constexpr uint8_t DefaultPattern = 0xB1;  // ▒

    explicit Desktop(const Rect& bounds);

    Background* GetBackground() const { return background_; }
    // Arranges the visible ofTileable windows in the area (desktop coordinates), front-most
    // window first; nothing moves (and TileError is called) when one would get smaller than
    // its size limits allow.
    void Tile(const Rect& area);
    void Cascade(const Rect& area);
    virtual void TileError() {}

    // cmNext sends the current window behind the others, cmPrev brings the back-most to the
    // front, cmTile and cmCascade arrange the windows over the whole desktop.
    void HandleEvent(Event& event) override;
    // Zoomed windows keep covering the desktop; every window keeps its title row reachable.
    void ChangeBounds(const Rect& bounds) override;

private:
    std::vector<View*> Tileable() const;
    bool Arrange(const std::vector<View*>& windows, const std::vector<Rect>& rects);
    View* FrontWindow() const;

    Background* background_ = nullptr;
};

}  // namespace tui
