// Menus as plain records: items with a "~hot~" label, a command, a shortcut key and its text,
// a help context, separators and submenus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/keys.h"

namespace tui {

// Help contexts of the standard edit items.
enum : uint16_t {
    hcUndo = 0xFF10,
    hcCut = 0xFF11,
    hcCopy = 0xFF12,
    hcPaste = 0xFF13,
    hcClear = 0xFF14,
};

struct MenuItem {
    // "~Ö~ffnen": the letter between the tildes is the hot letter. Empty for a separator.
    std::string label;
    uint16_t command = 0;
    KeyCode key = kbNoKey;  // the shortcut, kbNoKey for none
    uint16_t helpCtx = 0;
    std::string shortcut;  // shown right-aligned: "F3", "Alt-X"
    // Not empty: the item opens a box of these items.
    std::vector<MenuItem> subMenu;

    bool IsSeparator() const { return label.empty(); }
    bool IsSubMenu() const { return !subMenu.empty(); }
};

using Menu = std::vector<MenuItem>;

MenuItem Item(std::string_view label, uint16_t command, KeyCode key = kbNoKey,
              std::string_view shortcut = {}, uint16_t helpCtx = 0);
MenuItem Separator();
MenuItem SubMenu(std::string_view label, Menu items, uint16_t helpCtx = 0);
// Undo, a separator, Cut, Copy, Paste and Clear with their keys, shortcut texts and the help
// contexts hcUndo to hcClear.
Menu StandardEditMenuItems();

// An item can be chosen: a submenu, or a command that is enabled now.
bool ItemEnabled(const MenuItem& item);
// The enabled item anywhere in the menu whose shortcut is the key, or null.
const MenuItem* FindShortcut(const Menu& menu, KeyCode key);
// Whether the label's hot letter is the code page 437 character, letter case aside.
bool HotLetterIs(std::string_view label, uint8_t ch);

}  // namespace tui
