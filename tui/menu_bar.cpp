// The menu bar: drawing, opening, shortcut keys, and the loop that runs while it is open.
#include "tui/menu_bar.h"

#include "tui/desktop.h"
#include "tui/draw_buffer.h"
#include "tui/group.h"
#include "tui/hot_key.h"
#include "tui/palette.h"

namespace tui {

MenuBar::MenuBar(const Rect& bounds, Menu menu) : View(bounds), menu_(std::move(menu)) {
    options_ |= ofPreProcess;
    // Broadcasts are needed for cmCommandSetChanged, on which HandleEvent redraws the bar with the
    // new enabled colours.
    eventMask_ |= evBroadcast;
    growMode_ = gfGrowHiX;
}

MenuBar::~MenuBar() {
    // levels_ holds plain pointers to boxes that were handed to the owner, so boxes still open are
    // deleted through the owner.
    CloseBoxesFrom(1);
}

Palette MenuBar::GetPalette() const {
    return MenuPalette();
}

int MenuBar::ItemColumn(int index) const {
    int x = 1;
    for (int i = 0; i < index && i < int(menu_.size()); ++i) {
        // Each item takes its label without the tildes plus a blank on either side. "~F~ile"
        // starts at column 1 and takes 4 + 2 columns, so the next item starts at 7.
        x += CStrLen(menu_[size_t(i)].label) + 2;
    }
    return x;
}

int MenuBar::ItemAtColumn(int x) const {
    for (int i = 0; i < int(menu_.size()); ++i) {
        int start = ItemColumn(i);
        // The blanks count as part of the item, so neighbours leave no gap. Column 0 and the
        // columns after the last item give -1.
        if (x >= start && x < start + CStrLen(menu_[size_t(i)].label) + 2) {
            return i;
        }
    }
    return -1;
}

void MenuBar::Draw() {
    DrawBuffer buffer;
    buffer.MoveChar(0, ' ', GetColor(MenuNormal), size_.x);
    for (int i = 0; i < int(menu_.size()); ++i) {
        const MenuItem& item = menu_[size_t(i)];
        bool enabled = ItemEnabled(item);
        bool selected = IsOpen() && levels_[0].current == i;
        uint8_t base = selected ? MenuSelected : MenuNormal;
        // The palette runs normal, disabled, hot, first plain (1 to 3) and then selected (4 to 6).
        // A selected disabled item is 4 + 1 = 5, and its hot letter takes that same colour.
        uint8_t normal = GetColor(enabled ? base : uint8_t(base + 1));
        uint8_t hot = GetColor(enabled ? uint8_t(base + 2) : uint8_t(base + 1));
        buffer.MoveCStr(ItemColumn(i), " " + item.label + " ", normal, hot);
    }
    WriteLine(0, 0, size_.x, 1, buffer);
}

uint16_t MenuBar::GetHelpCtx() const {
    if (IsOpen()) {
        // The innermost open level decides. With no item highlighted there, or an item without a
        // context, the bar's own context is used.
        const Level& level = levels_.back();
        if (level.current >= 0 && level.current < int(level.items->size())) {
            uint16_t context = (*level.items)[size_t(level.current)].helpCtx;
            if (context != hcNoContext) {
                return context;
            }
        }
    }
    return helpCtx_;
}

void MenuBar::HandleEvent(Event& event) {
    View::HandleEvent(event);
    if (event.what == evKeyDown) {
        KeyCode code = event.keyDown.code;
        if (code == kbF10) {
            ClearEvent(event);
            Open(0, false);
            return;
        }
        for (int i = 0; i < int(menu_.size()); ++i) {
            if (IsAltHotKey(event.keyDown, HotKeyOf(menu_[size_t(i)].label))) {
                ClearEvent(event);
                Open(i, true);
                return;
            }
        }
        // Tried after F10 and the hot letters, so those win over an equal shortcut. The command is
        // posted as a new event and the key is cleared, so no other view acts on it too.
        if (const MenuItem* item = FindShortcut(menu_, code)) {
            Event command;
            command.what = evCommand;
            command.message.command = item->command;
            PutEvent(command);
            ClearEvent(event);
        }
    } else if (event.what == evCommand && event.message.command == cmMenu) {
        ClearEvent(event);
        Open(0, false);
    } else if (event.what == evMouseDown && MouseInView(event.mouse.where)) {
        // Read the position before ClearEvent uses up the event. A press beside the items opens
        // the bar at item 0 without dropping a box.
        int item = ItemAtColumn(MakeLocal(event.mouse.where).x);
        ClearEvent(event);
        Open(item >= 0 ? item : 0, item >= 0);
    } else if (event.what == evBroadcast && event.message.command == cmCommandSetChanged) {
        DrawView();
    }
}

void MenuBar::Open(int item, bool dropBox) {
    if (menu_.empty() || Owner() == nullptr) {
        return;
    }
    // Level 0 stands for the bar itself and has no box. It must exist before OpenBox and Execute,
    // which both work on levels_.
    levels_.assign(1, Level{&menu_, item, nullptr});
    if (dropBox) {
        OpenBox(item);
    }
    DrawView();
    // Blocks until Execute returns. The command is posted only afterwards, so it is handled with
    // the menu already closed.
    uint16_t command = Owner()->ExecView(*this);
    if (command != 0 && CommandEnabled(command)) {
        Event event;
        event.what = evCommand;
        event.message.command = command;
        PutEvent(event);
    }
}

void MenuBar::OpenBox(int item) {
    // This reference is good only until the push_back at the end, which may move the vector. entry
    // points into the menu data and is not affected.
    Level& level = levels_.back();
    if (item < 0 || item >= int(level.items->size())) {
        return;
    }
    const MenuItem& entry = (*level.items)[size_t(item)];
    if (!entry.IsSubMenu()) {
        return;
    }
    level.current = item;
    Point topLeft;
    if (level.box == nullptr) {
        topLeft = MakeGlobal(Point{ItemColumn(item), 1});
    } else {
        Rect parent = level.box->GetBounds();
        // The new box overlaps its parent's right edge by two columns and starts level with the
        // item, the 1 being for the frame row. A parent from (0,1) to (20,9) with item 2 gives
        // (18,4).
        topLeft = Point{parent.b.x - 2, parent.a.y + item + 1};
    }
    Rect limits = Owner()->GetExtent();
    // The box keeps a reference to the items, so menu_ must not change while a box is open.
    auto box = std::make_unique<MenuBox>(Owner()->MakeLocal(topLeft), entry.subMenu, limits);
    MenuBox* inserted = Owner()->Insert(std::move(box));
    // Starting from the box's own current item keeps the level and the box in step; later moves
    // must set both.
    levels_.push_back(Level{&entry.subMenu, inserted->CurrentItem(), inserted});
}

void MenuBar::CloseBoxesFrom(size_t level) {
    // Boxes go from the innermost outwards. The second condition keeps the bar's level even when 0
    // is passed.
    while (levels_.size() > level && levels_.size() > 1) {
        if (levels_.back().box != nullptr && Owner() != nullptr) {
            Owner()->Delete(levels_.back().box);
        }
        levels_.pop_back();
    }
    DrawView();
}

void MenuBar::SetBarItem(int item, bool dropBox) {
    CloseBoxesFrom(1);
    // Set here as well as in OpenBox, which returns early for an item without a submenu; the
    // highlight must move there too.
    levels_[0].current = item;
    if (dropBox) {
        OpenBox(item);
    }
    DrawView();
}

uint16_t MenuBar::Execute() {
    endState_ = 0;
    uint16_t chosen = 0;
    for (;;) {
        Event event;
        GetEvent(event);
        // Something outside, such as the end of a test script, can end the loop while GetEvent
        // waits. The event that came back is then dropped, and chosen is still 0.
        if (endState_ != 0) {
            break;
        }
        Outcome outcome = Outcome::Continue;
        if (event.what == evKeyDown) {
            outcome = MenuKey(event, chosen);
        } else if (event.what & evMouse) {
            outcome = MenuMouse(event, chosen);
        } else if (event.what == evCommand) {
            // A command from the status line (Alt-X) closes the menu and is carried out.
            PutEvent(event);
            outcome = Outcome::Cancel;
        }
        if (outcome != Outcome::Continue) {
            break;
        }
    }
    CloseBoxesFrom(1);
    // Emptying levels_ makes IsOpen false, so the redraw that follows shows no item as selected.
    levels_.clear();
    DrawView();
    return chosen;
}

void MenuBar::MoveInBox(int step) {
    Level& level = levels_.back();
    int count = int(level.items->size());
    int index = level.current;
    // At most one full round, so a box holding nothing but separators cannot loop for ever.
    // Disabled items are not skipped.
    for (int i = 0; i < count; ++i) {
        // Adding count before the second remainder keeps the index from going negative: from 0
        // with step -1 and 6 items, -1 + 6 gives 5.
        index = ((index + step) % count + count) % count;
        if (!(*level.items)[size_t(index)].IsSeparator()) {
            break;
        }
    }
    level.current = index;
    level.box->SetCurrentItem(index);
}

MenuBar::Outcome MenuBar::ChooseCurrent(uint16_t& chosen) {
    Level& level = levels_.back();
    if (level.current < 0 || level.current >= int(level.items->size())) {
        return Outcome::Continue;
    }
    const MenuItem& item = (*level.items)[size_t(level.current)];
    if (item.IsSubMenu()) {
        // A submenu is not a choice: its box opens and the loop goes on. A disabled command
        // likewise leaves the menu open.
        OpenBox(level.current);
        return Outcome::Continue;
    }
    if (ItemEnabled(item)) {
        chosen = item.command;
        return Outcome::Choose;
    }
    return Outcome::Continue;
}

int MenuBar::FindHotLetter(size_t depth, const KeyEvent& key, bool alt) const {
    const Menu& items = *levels_[depth].items;
    for (int i = 0; i < int(items.size()); ++i) {
        uint8_t hot = HotKeyOf(items[size_t(i)].label);
        if (alt ? IsAltHotKey(key, hot) : IsPlainHotKey(key, hot)) {
            return i;
        }
    }
    return -1;
}

MenuBar::Outcome MenuBar::HotLetter(const KeyEvent& key, uint16_t& chosen) {
    // Alt with a letter means the bar; a plain letter the innermost open level. Alt with a
    // letter that no bar item has goes to the innermost box, so that "~Ö~ffnen" answers Alt-Ö
    // as well as Ö.
    bool alt = (key.modifiers & kbAltMod) != 0 || CharForAltKey(key.code) != 0;
    size_t depth = alt ? 0 : levels_.size() - 1;
    int item = FindHotLetter(depth, key, alt);
    if (item < 0 && alt && levels_.size() > 1) {
        depth = levels_.size() - 1;
        item = FindHotLetter(depth, key, true);
    }
    if (item < 0) {
        return Outcome::Continue;
    }
    if (depth == 0) {
        SetBarItem(item, true);
        // SetBarItem has already dropped the box of a submenu. Without one the bar is still the
        // innermost level, so ChooseCurrent acts on the item just set.
        return menu_[size_t(item)].IsSubMenu() ? Outcome::Continue : ChooseCurrent(chosen);
    }
    // Here depth is the innermost level, the one ChooseCurrent looks at.
    levels_[depth].current = item;
    levels_[depth].box->SetCurrentItem(item);
    return ChooseCurrent(chosen);
}

MenuBar::Outcome MenuBar::MenuKey(const Event& event, uint16_t& chosen) {
    KeyCode code = event.keyDown.code;
    bool inBox = levels_.back().box != nullptr;
    switch (code) {
        case kbEsc:
            // More than two levels means a box inside a box, and Esc closes just that one. From
            // the first box or the bar it leaves the whole menu.
            if (levels_.size() > 2) {
                CloseBoxesFrom(levels_.size() - 1);
                return Outcome::Continue;
            }
            return Outcome::Cancel;
        case kbF10:
            return Outcome::Cancel;
        case kbLeft:
        case kbRight: {
            if (code == kbLeft && levels_.size() > 2) {
                CloseBoxesFrom(levels_.size() - 1);
                return Outcome::Continue;
            }
            int count = int(menu_.size());
            // Wraps at both ends: with 5 items, Left from item 0 gives 4. The new item drops its
            // box only if one was open before.
            int item = ((levels_[0].current + (code == kbLeft ? -1 : 1)) % count + count) % count;
            SetBarItem(item, inBox);
            return Outcome::Continue;
        }
        case kbUp:
        case kbDown:
            if (inBox) {
                MoveInBox(code == kbUp ? -1 : 1);
            } else if (code == kbDown) {
                OpenBox(levels_[0].current);
            }
            return Outcome::Continue;
        case kbEnter:
            return ChooseCurrent(chosen);
        default:
            break;
    }
    return HotLetter(event.keyDown, chosen);
}

MenuBar::Outcome MenuBar::MenuMouse(const Event& event, uint16_t& chosen) {
    Point where = event.mouse.where;
    // Boxes overlap, so the innermost is asked first. Stopping at 1 leaves out the bar, whose box
    // pointer is null.
    for (size_t depth = levels_.size() - 1; depth >= 1; --depth) {
        MenuBox* box = levels_[depth].box;
        if (!box->MouseInView(where)) {
            continue;
        }
        int index = box->ItemAtRow(box->MakeLocal(where).y);
        // Boxes further in belong to the item highlighted before, so they close when the mouse
        // reaches another one.
        if (index >= 0 && index != levels_[depth].current) {
            CloseBoxesFrom(depth + 1);
            levels_[depth].current = index;
            box->SetCurrentItem(index);
        }
        if (event.what == evMouseUp && index >= 0) {
            // ChooseCurrent works on the last level, so the level under the mouse must become the
            // last. Releasing on a submenu item then opens its box afresh.
            CloseBoxesFrom(depth + 1);
            return ChooseCurrent(chosen);
        }
        return Outcome::Continue;
    }
    if (MouseInView(where)) {
        int item = ItemAtColumn(MakeLocal(where).x);
        // An item whose box is already down is left alone, so moving along it does not rebuild the
        // box. Releases are left out, so the click that opened the menu leaves it open.
        if (item >= 0 && event.what != evMouseUp &&
            (item != levels_[0].current || levels_.size() == 1)) {
            SetBarItem(item, true);
        }
        if (event.what == evMouseUp && item >= 0 && !menu_[size_t(item)].IsSubMenu()) {
            levels_.resize(1);
            levels_[0].current = item;
            return ChooseCurrent(chosen);
        }
        return Outcome::Continue;
    }
    // Pressing or releasing outside the menu closes it without a command; plain movement there
    // does not.
    return event.what == evMouseDown || event.what == evMouseUp ? Outcome::Cancel
                                                                : Outcome::Continue;
}

}  // namespace tui
