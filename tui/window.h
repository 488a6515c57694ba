// A window: a group with a frame, a title and the standard moves (drag, resize, zoom, close).
#pragma once

#include <string>
#include <string_view>

#include "tui/group.h"

namespace tui {

class Frame;

// Window::Flags() bits.
enum : uint8_t {
    wfMove = 0x01,
    wfGrow = 0x02,
    wfClose = 0x04,
    wfZoom = 0x08,
};

// The window number shown in the frame; the setup program's windows have none.
enum : int { wnNoNumber = 0 };

enum class WindowPalette { Blue, Cyan, Gray };
constexpr WindowPalette wpBlueWindow = WindowPalette::Blue;
constexpr WindowPalette wpCyanWindow = WindowPalette::Cyan;
constexpr WindowPalette wpGrayWindow = WindowPalette::Gray;

// A window is selectable, comes to the front when selected, is tileable, has a shadow and
// follows its owner's size proportionally (gfGrowAll | gfGrowRel).
class Window : public Group {
public:
    // The smallest size a window can be dragged to.
    static constexpr Point MinimumSize{16, 6};

    Window(const Rect& bounds, std::string_view title, int number = wnNoNumber);

    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);
    // The title as the frame shows it for the given width (an edit window adds to it).
    virtual std::string GetTitle(int maxWidth) const;
    int Number() const { return number_; }
    uint8_t Flags() const { return flags_; }
    void SetFlags(uint8_t flags);
    WindowPalette PaletteKind() const { return palette_; }
    void SetPaletteKind(WindowPalette palette);
    Frame* GetFrame() const { return frame_; }
    // The area inside the frame.
    Rect Interior() const { return Rect(GetExtent()).Grow(-1, -1); }

    // Closes the window if Valid(cmClose) agrees: it is removed from its owner and freed at the
    // next pass.
    virtual void Close();
    // Toggles between the whole owner and the bounds before zooming.
    virtual void Zoom();
    bool IsZoomed() const;
    Rect ZoomRect() const { return zoomRect_; }

    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void SizeLimits(Point& min, Point& max) const override;
    Palette GetPalette() const override;

protected:
    // Moves or resizes by mouse or keyboard within the owner.
    void DragWindow(Event& event, uint8_t mode);
    friend class Frame;

private:
    void UpdateCommands(bool selected);

    std::string title_;
    int number_;
    uint8_t flags_ = wfMove | wfGrow | wfClose | wfZoom;
    WindowPalette palette_ = WindowPalette::Blue;
    Rect zoomRect_;
    Frame* frame_ = nullptr;
};

}  // namespace tui
