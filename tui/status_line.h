// The status line in the last row: key bindings with their labels, chosen by the help context
// of the focused view; it sees every key before any view.
#pragma once

#include <string>
#include <vector>

#include "tui/view.h"

namespace tui {

struct StatusItem {
    // "~F1~ Hilfe"; an empty text binds the key without showing it.
    std::string text;
    KeyCode key = kbNoKey;
    uint16_t command = 0;
};

// The items shown while the help context lies in [minContext, maxContext].
struct StatusDef {
    uint16_t minContext = 0;
    uint16_t maxContext = 0xFFFF;
    std::vector<StatusItem> items;
};

class StatusLine : public View {
public:
    StatusLine(const Rect& bounds, std::vector<StatusDef> defs);

    // Keys of the shown items (enabled commands only) become their commands; a click on an
    // item sends its command when the button is released over it.
    void HandleEvent(Event& event) override;
    void Draw() override;
    Palette GetPalette() const override;
    // Follows the help context of the focused view (called at every idle pass).
    void Update();
    // The text shown at the right end (a hint for the context), empty by default.
    virtual std::string Hint(uint16_t helpContext) const;

    const std::vector<StatusItem>& Items() const;

private:
    const StatusItem* ItemAt(int x) const;
    void FindItems();

    std::vector<StatusDef> defs_;
    const std::vector<StatusItem>* items_ = nullptr;
    uint16_t context_ = 0;
    const StatusItem* pressed_ = nullptr;
};

}  // namespace tui
