// The edit window: one file editor with its scroll bars and the indicator of the cursor's line
// and column and of unsaved changes, on the window's bottom frame row.
#pragma once

#include <string>
#include <string_view>

#include "tui/window.h"

namespace tui {

class FileEditor;

// "line:column" of the cursor (both from 1) and the modified mark, drawn over the frame.
class Indicator : public View {
public:
    static constexpr uint8_t ModifiedMark = 0x0F;  // ☼

    explicit Indicator(const Rect& bounds);

    // location counts from 0; it is shown from 1.
    void SetValue(Point location, bool modified);
    Point Location() const { return location_; }
    bool Modified() const { return modified_; }

    void Draw() override;
    Palette GetPalette() const override;

private:
    Point location_;
    bool modified_ = false;
};

class EditWindow : public Window {
public:
    // The file editor loads the file at once (an empty name: untitled); an editor that could
    // not load it makes the window invalid (Valid(cmValid) is false).
    EditWindow(const Rect& bounds, std::string_view fileName, int number = wnNoNumber);

    FileEditor* Editor() const { return editor_; }

    // "Clipboard" for the clipboard's window, else the file name, or "Untitled" without one;
    // a name wider than the frame shows its end.
    std::string GetTitle(int maxWidth) const override;
    // The clipboard's window only hides; any other closes when its editor agrees.
    void Close() override;
    void HandleEvent(Event& event) override;
    void SizeLimits(Point& min, Point& max) const override;

private:
    FileEditor* editor_ = nullptr;
};

}  // namespace tui
