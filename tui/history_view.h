// The history drop-down of an input line: a small arrow beside the line that opens a list of
// the texts recently confirmed in lines of the same history id.
#pragma once

#include <cstdint>

#include "tui/input_line.h"
#include "tui/view.h"

namespace tui {

class History : public View {
public:
    // link is the input line (a sibling); id selects the history list.
    History(const Rect& bounds, InputLine* link, uint8_t historyId);

    uint8_t HistoryId() const { return historyId_; }

    void Draw() override;
    Palette GetPalette() const override;
    void HandleEvent(Event& event) override;

    // Records the link's text in the list.
    void RecordHistory();

private:
    // Opens the list under the link; a chosen entry replaces the link's text.
    void OpenList();

    ViewRef<InputLine> link_;
    uint8_t historyId_;
};

}  // namespace tui
