// Status line drawing, key translation and clicks.
#include "tui/status_line.h"

#include "tui/draw_buffer.h"
#include "tui/palette.h"
#include "tui/program.h"

namespace tui {

namespace {

// Shows the items of the first definition that covers the current help context, and turns keys and
// clicks on them into commands. Update notices a new context, FindItems picks the list, and
// drawing, hit testing and key lookup all read it through Items(). This empty list stands in when
// no definition matches, so those loops need no null check.
const std::vector<StatusItem> NoItems;

// Menu palette entries: normal, disabled, hot letter, selected, selected disabled,
// selected hot letter.
constexpr uint8_t NormalColor = 1;
constexpr uint8_t SelectedColor = 4;

}  // namespace

StatusLine::StatusLine(const Rect& bounds, std::vector<StatusDef> defs)
    : View(bounds), defs_(std::move(defs)) {
    options_ |= ofPreProcess;
    eventMask_ |= evBroadcast;
    growMode_ = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

Palette StatusLine::GetPalette() const {
    return MenuPalette();
}

const std::vector<StatusItem>& StatusLine::Items() const {
    return items_ != nullptr ? *items_ : NoItems;
}

// The first match wins, so a narrow context range must come before a wider one that includes it.
// items_ points into defs_, which therefore must not change while it is in use.
void StatusLine::FindItems() {
    items_ = nullptr;
    for (const StatusDef& def : defs_) {
        if (context_ >= def.minContext && context_ <= def.maxContext) {
            items_ = &def.items;
            return;
        }
    }
}

void StatusLine::Update() {
    Program* program = Program::Current();
    uint16_t context = program != nullptr ? program->GetHelpCtx() : uint16_t(hcNoContext);
    if (context != context_) {
        context_ = context;
        FindItems();
        DrawView();
    }
}

std::string StatusLine::Hint(uint16_t) const {
    return {};
}

void StatusLine::Draw() {
    DrawBuffer buffer;
    buffer.MoveChar(0, ' ', GetColor(NormalColor), size_.x);
    int x = 1;
    for (const StatusItem& item : Items()) {
        if (item.text.empty()) {
            continue;
        }
        int width = CStrLen(item.text);
        // Drawing stops at the first item that does not fit, even if a shorter one follows; x then
        // marks where the hint may start.
        if (x + width >= size_.x) {
            break;
        }
        bool enabled = CommandEnabled(item.command);
        // Offsets from the base entry: 0 normal, 1 disabled, 2 hot letter. A disabled item uses
        // entry 2, or 5 while pressed, for its hot letter too.
        uint8_t base = &item == pressed_ ? SelectedColor : NormalColor;
        uint8_t normal = GetColor(uint8_t(base + (enabled ? 0 : 1)));
        uint8_t hot = GetColor(uint8_t(base + (enabled ? 2 : 1)));
        buffer.MoveCStr(x, item.text, normal, hot);
        x += width + 2;
    }
    std::string hint = Hint(context_);
    // The hint needs room for a separator, a gap and at least one character.
    if (!hint.empty() && x + 2 < size_.x) {
        buffer.PutChar(x, 0xB3);
        buffer.MoveStr(x + 2, hint.substr(0, size_t(size_.x - x - 2)), 0);
    }
    WriteLine(0, 0, size_.x, 1, buffer);
}

const StatusItem* StatusLine::ItemAt(int x) const {
    int start = 1;
    for (const StatusItem& item : Items()) {
        if (item.text.empty()) {
            continue;
        }
        int width = CStrLen(item.text);
        // The blank on either side belongs to the item, so neighbours meet without overlap: a
        // 7-wide item at column 1 answers for 0 to 8, and the next starts at 10 and answers from
        // 9.
        if (x >= start - 1 && x <= start + width) {
            return &item;
        }
        start += width + 2;
    }
    return nullptr;
}

void StatusLine::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evMouseDown) {
        const StatusItem* item = nullptr;
        // The highlight follows the pointer while the button is held, and leaving the line clears
        // it, so a click can be called off by releasing elsewhere.
        do {
            Point p = MakeLocal(event.mouse.where);
            item = GetExtent().Contains(p) ? ItemAt(p.x) : nullptr;
            if (item != pressed_) {
                pressed_ = item;
                DrawView();
            }
        } while (MouseEvent(event, evMouseMove));
        pressed_ = nullptr;
        DrawView();
        if (event.what == evMouseUp && item != nullptr && CommandEnabled(item->command)) {
            event.what = evCommand;
            event.message.command = item->command;
            event.message.infoPtr = nullptr;
            // The command is queued as a new event, since the mouse event itself is cleared below.
            PutEvent(event);
        }
        ClearEvent(event);
    } else if (event.what == evKeyDown) {
        for (const StatusItem& item : Items()) {
            if (item.key != kbNoKey && item.key == event.keyDown.code &&
                CommandEnabled(item.command)) {
                // The key event is rewritten in place and not cleared, so it travels on as the
                // command. A disabled item leaves the key as it was.
                event.what = evCommand;
                event.message.command = item.command;
                event.message.infoPtr = nullptr;
                return;
            }
        }
    } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
        DrawView();
    }
}

}  // namespace tui
