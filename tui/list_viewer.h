// A one-column list of texts with a focused item, scrolled with an optional vertical bar:
// arrows, page keys, Home/End, clicks and the wheel move the focus; Enter or a double click
// selects the focused item.
#pragma once

#include <string>

#include "tui/scroll_bar.h"
#include "tui/view.h"

namespace tui {

class ListViewer : public View {
public:
    // The bar may be null; it is not owned.
    ListViewer(const Rect& bounds, ScrollBar* vScrollBar);

    int Range() const { return range_; }
    int Focused() const { return focused_; }
    int TopItem() const { return top_; }
    // The number of items; the focus is kept within them.
    void SetRange(int range);
    // Moves the focus (and scrolls it into view).
    void FocusItem(int item);

    // The text of an item, cut to `width` bytes.
    virtual std::string GetText(int item, int width) const = 0;

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;
    void ChangeBounds(const Rect& bounds) override;

protected:
    // Called after the focus moved to another item.
    virtual void FocusChanged() {}
    // Enter or a double click on the focused item.
    virtual void SelectItem(int item);

private:
    void UpdateBar();
    bool HandleKey(const KeyEvent& key);
    void HandleMouse(Event& event);

    ViewRef<ScrollBar> vScrollBar_;
    int range_ = 0;
    int focused_ = 0;
    int top_ = 0;
};

}  // namespace tui
