// A label naming a control: its hot letter (with Alt, or alone in post-process) and a click on
// it focus the control, and it is highlighted while the control has the focus.
#pragma once

#include <string>

#include "tui/view.h"

namespace tui {

class Label : public View {
public:
    // text is a "~h~ot" text; link is the control it names (a sibling, may be null).
    Label(const Rect& bounds, std::string text, View* link);

    View* Link() const { return link_.Get(); }

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;

private:
    void FocusLink(Event& event);

    std::string text_;
    ViewRef<View> link_;
};

}  // namespace tui
