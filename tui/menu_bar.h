// The menu bar in row 0 and the boxes it drops: F10, Alt+hot letter or a click opens it, the
// arrows, Enter, Esc, hot letters and the mouse move in it; shortcut keys of enabled items
// become their commands before the focused view sees them.
#pragma once

#include <vector>

#include "tui/menu.h"
#include "tui/view.h"

namespace tui {

// Colour indices of the menu palette.
enum : uint8_t {
    MenuNormal = 1,
    MenuDisabled = 2,
    MenuHot = 3,
    MenuSelected = 4,
    MenuSelectedDisabled = 5,
    MenuSelectedHot = 6,
};

// A dropped box of menu items (made and freed by the menu bar while it runs).
class MenuBox : public View {
public:
    // The box for the items with its top-left corner at the point, moved to stay inside the
    // limits.
    MenuBox(Point topLeft, const Menu& items, const Rect& limits);

    static Point SizeFor(const Menu& items);
    const Menu& Items() const { return items_; }
    int CurrentItem() const { return current_; }
    void SetCurrentItem(int index);
    // The item on a row of the box (view coordinates), -1 for the frame and separators.
    int ItemAtRow(int y) const;

    void Draw() override;
    Palette GetPalette() const override;

private:
    const Menu& items_;
    int current_ = -1;
};

class MenuBar : public View {
public:
    MenuBar(const Rect& bounds, Menu menu);
    ~MenuBar() override;

    const Menu& GetMenu() const { return menu_; }
    // The bar's item under a column, -1 when none.
    int ItemAtColumn(int x) const;
    // The first column of a bar item's " label ".
    int ItemColumn(int index) const;
    bool IsOpen() const { return !levels_.empty(); }

    void Draw() override;
    void HandleEvent(Event& event) override;
    // The menu's own loop (run through ExecView); returns the chosen command or 0.
    uint16_t Execute() override;
    // While open: the help context of the highlighted item.
    uint16_t GetHelpCtx() const override;
    Palette GetPalette() const override;

private:
    struct Level {
        const Menu* items;
        int current;
        MenuBox* box;  // null for the bar itself
    };
    enum class Outcome { Continue, Cancel, Choose };

    void Open(int item, bool dropBox);
    void OpenBox(int item);
    void CloseBoxesFrom(size_t level);
    void SetBarItem(int item, bool dropBox);
    Outcome MenuKey(const Event& event, uint16_t& chosen);
    Outcome ChooseCurrent(uint16_t& chosen);
    Outcome MenuMouse(const Event& event, uint16_t& chosen);
    Outcome HotLetter(const KeyEvent& key, uint16_t& chosen);
    // The item of an open level whose hot letter the key gives (with Alt or plain), -1 if none.
    int FindHotLetter(size_t depth, const KeyEvent& key, bool alt) const;
    void MoveInBox(int step);

    Menu menu_;
    std::vector<Level> levels_;
};

}  // namespace tui
