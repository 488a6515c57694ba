// A group of check boxes with a 16-bit value, one bit per item ("[X]" when set).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tui/data_binding.h"
#include "tui/view.h"

namespace tui {

class CheckBoxes : public View, public BoundControl {
public:
    // items are "~h~ot" texts (a hot letter is optional), laid out top to bottom in columns of
    // the view's height. At most 16 are used.
    CheckBoxes(const Rect& bounds, std::vector<std::string> items);

    uint16_t Value() const { return value_; }
    void SetValue(uint16_t value);
    bool Mark(int item) const { return (value_ >> item & 1) != 0; }
    // Toggles an item's bit.
    void Press(int item);
    int Selected() const { return selected_; }

    // The field follows the value: loaded into it by LoadBinding, stored from it by
    // StoreBinding. The field must outlive the control (or be unbound with nullptr).
    void Bind(uint16_t* field) { field_ = field; }
    void LoadBinding() override;
    void StoreBinding() override;

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;
    void SetState(uint16_t flags, bool enable) override;

private:
    int ItemCount() const { return int(items_.size()); }
    int Column(int item) const;
    // The item under a point of the view, -1 for none.
    int FindItem(Point local) const;
    void MoveSelection(int item);
    bool HandleKey(Event& event);

    std::vector<std::string> items_;
    uint16_t value_ = 0;
    int selected_ = 0;
    uint16_t* field_ = nullptr;
};

}  // namespace tui
