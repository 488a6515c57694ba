// History drop-downs and the window that lists the entries.
#include "tui/history_view.h"

#include <memory>

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/history.h"
#include "tui/keys.h"
#include "tui/list_viewer.h"
#include "tui/window.h"

namespace tui {

namespace {

// Arrow, sides.
constexpr uint8_t HistoryPalette[] = {22, 23};
// Frame passive, active, icons, scroll bar page, arrows, list normal, list selected.
constexpr uint8_t HistoryWindowPalette[] = {19, 19, 21, 24, 25, 19, 20};
// The list's entries into the window: active, inactive, focused, selected, divider.
constexpr uint8_t HistoryViewerPalette[] = {6, 6, 7, 6, 6};

// "▐↓▌" with the arrow as the hot part.
constexpr char Icon[] = "\xDE~\x19~\xDD";

// Lists the entries of one id, read by index from HistoryEntries each time a text is needed. Its
// keys and SelectItem only end the modal run; OpenList then acts on the result.
class HistoryViewer : public ListViewer {
public:
    HistoryViewer(const Rect& bounds, ScrollBar* bar, uint8_t id)
        : ListViewer(bounds, bar), id_(id) {
        SetRange(int(HistoryEntries(id).size()));
    }

    std::string GetText(int item, int width) const override {
        const std::vector<std::string>& entries = HistoryEntries(id_);
        // A negative width must be caught here, as the cast to size_t would turn it into a huge
        // length.
        if (item < 0 || size_t(item) >= entries.size() || width <= 0) {
            return std::string();
        }
        return entries[size_t(item)].substr(0, size_t(width));
    }

    Palette GetPalette() const override { return HistoryViewerPalette; }

    void HandleEvent(Event& event) override {
        // Enter and Esc are taken before ListViewer sees them, and cleared so that the modal loop
        // does not report them as unhandled.
        if (event.what == evKeyDown && event.keyDown.code == kbEnter) {
            EndModal(cmOK);
            ClearEvent(event);
            return;
        }
        if (event.what == evKeyDown && event.keyDown.code == kbEsc) {
            EndModal(cmCancel);
            ClearEvent(event);
            return;
        }
        ListViewer::HandleEvent(event);
    }

protected:
    void SelectItem(int) override { EndModal(cmOK); }

private:
    uint8_t id_;
};

class HistoryWindow : public Window {
public:
    HistoryWindow(const Rect& bounds, uint8_t id) : Window(bounds, "", wnNoNumber) {
        SetFlags(0);
        // Created before the viewer, which takes the bar in its constructor.
        ScrollBar* bar = StandardScrollBar(*this, sbVertical);
        Rect inside = Interior();
        inside.b.x -= 1;
        viewer_ = Insert(std::make_unique<HistoryViewer>(inside, bar, id));
        SetCurrent(viewer_);
    }

    Palette GetPalette() const override { return HistoryWindowPalette; }

    // -1 for an empty list, which OpenList takes as nothing chosen.
    int Selection() const { return viewer_->Range() > 0 ? viewer_->Focused() : -1; }

private:
    HistoryViewer* viewer_;
};

}  // namespace

History::History(const Rect& bounds, InputLine* link, uint8_t historyId)
    : View(bounds), link_(link), historyId_(historyId) {
    // The drop-down need not be current to get keys: it sees them after the focused input line has
    // had its turn.
    options_ |= ofPostProcess;
    eventMask_ |= evBroadcast;
}

void History::Draw() {
    DrawBuffer buffer;
    buffer.MoveCStr(0, Icon, GetColor(2), GetColor(1));
    WriteLine(0, 0, size_.x, size_.y, buffer);
}

Palette History::GetPalette() const {
    return HistoryPalette;
}

void History::RecordHistory() {
    if (InputLine* link = link_.Get()) {
        HistoryAdd(historyId_, link->Text());
    }
}

void History::HandleEvent(Event& event) {
    View::HandleEvent(event);
    InputLine* link = link_.Get();
    if (link == nullptr) {
        return;
    }
    // Keys meant for other views in the group also arrive here, so Down counts only while the
    // linked line has the focus.
    const bool downKey =
        event.what == evKeyDown && event.keyDown.code == kbDown && link->GetState(sfFocused);
    if (event.what == evMouseDown || downKey) {
        ClearEvent(event);
        // The list opens only if the line accepts the focus.
        if (link->Focus()) {
            OpenList();
        }
    } else if (event.what == evBroadcast &&
               (event.message.command == cmRecordHistory ||
                (event.message.command == cmReleasedFocus && event.message.infoPtr == link))) {
        // cmRecordHistory applies to every drop-down that receives it, cmReleasedFocus only to the
        // one whose own line is named in infoPtr.
        RecordHistory();
    }
}

void History::OpenList() {
    InputLine* link = link_.Get();
    Group* owner = Owner();
    if (link == nullptr || owner == nullptr) {
        return;
    }
    // Recorded before the window is built, because the viewer fixes its range on construction; the
    // current text, unless empty, thus heads the list.
    RecordHistory();
    Rect bounds = link->GetBounds();
    // A line at (10,5)-(30,6) gives (9,4)-(31,13), and (9,4)-(31,12) after the last step if
    // nothing is clipped. Taking off the bottom row after clipping keeps the window at least one
    // row above the owner's lower edge.
    bounds.a.x -= 1, bounds.b.x += 1, bounds.a.y -= 1, bounds.b.y += 7;
    bounds.Intersect(owner->GetExtent());
    bounds.b.y -= 1;
    auto window = std::make_unique<HistoryWindow>(bounds, historyId_);
    // The window has no owner, so ExecView only borrows it; it still exists afterwards, and its
    // selection can be read.
    if (owner->ExecView(*window) == cmOK) {
        const int chosen = window->Selection();
        const std::vector<std::string>& entries = HistoryEntries(historyId_);
        if (chosen >= 0 && size_t(chosen) < entries.size()) {
            link->SetText(entries[size_t(chosen)]);
            link->SelectAll(true);
        }
    }
}

}  // namespace tui
