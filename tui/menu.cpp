// Menu records: builders, shortcut search and hot letters.
#include "tui/menu.h"

#include "tui/commands.h"
#include "tui/draw_buffer.h"
#include "tui/hot_key.h"
#include "tui/view.h"

namespace tui {

// Builds menus as nested records and answers questions about them. An item's kind follows from its
// fields: an empty label makes a separator, a filled subMenu a submenu. The shortcut search walks
// that tree and asks ItemEnabled, so a key yields an item only while its command is enabled.
MenuItem Item(std::string_view label, uint16_t command, KeyCode key, std::string_view shortcut,
              uint16_t helpCtx) {
    MenuItem item;
    item.label = label;
    item.command = command;
    item.key = key;
    item.shortcut = shortcut;
    item.helpCtx = helpCtx;
    return item;
}

MenuItem Separator() {
    return MenuItem{};
}

// An empty list gives a plain item with command 0, because IsSubMenu looks only at the list.
MenuItem SubMenu(std::string_view label, Menu items, uint16_t helpCtx) {
    MenuItem item;
    item.label = label;
    item.helpCtx = helpCtx;
    item.subMenu = std::move(items);
    return item;
}

Menu StandardEditMenuItems() {
    return {
        Item("~U~ndo", cmUndo, kbAltBack, "", hcUndo),
        Separator(),
        Item("Cu~t~", cmCut, kbShiftDel, "Shift+Del", hcCut),
        Item("~C~opy", cmCopy, kbCtrlIns, "Ctrl+Ins", hcCopy),
        Item("~P~aste", cmPaste, kbShiftIns, "Shift+Ins", hcPaste),
        Item("C~l~ear", cmClear, kbCtrlDel, "Ctrl+Del", hcClear),
    };
}

bool ItemEnabled(const MenuItem& item) {
    return !item.IsSeparator() && (item.IsSubMenu() || View::CommandEnabled(item.command));
}

const MenuItem* FindShortcut(const Menu& menu, KeyCode key) {
    // Items without a shortcut carry kbNoKey too, so a search for it would match them.
    if (key == kbNoKey) {
        return nullptr;
    }
    // Depth first. A disabled match does not end the search, so a later enabled item with the same
    // key is still found.
    for (const MenuItem& item : menu) {
        if (item.IsSubMenu()) {
            if (const MenuItem* found = FindShortcut(item.subMenu, key)) {
                return found;
            }
        } else if (item.key == key && ItemEnabled(item)) {
            return &item;
        }
    }
    return nullptr;
}

bool HotLetterIs(std::string_view label, uint8_t ch) {
    uint8_t hot = HotKeyOf(label);
    // Zero stands for no letter on either side, so two zeros do not count as a match.
    return ch != 0 && hot != 0 && FoldHotLetter(hot) == FoldHotLetter(ch);
}

}  // namespace tui
