// The menus and the status line of the setup program.
#include "setup/setup_menu.h"

#include "tui/commands.h"
#include "tui/keys.h"

namespace {

using tui::Item;
using tui::Separator;

// Builds the menus and the status line as plain values, in which each entry pairs a text with a
// command and, for some, a key. Nothing is carried out here: a chosen command travels as an event,
// and SetupApplication::DoCommand acts on the program's own ones and on cmNew and cmOpen. Letters
// outside ASCII are written as code page 437 bytes, such as \x99 for "Ö".
tui::Menu FileMenu() {
    return {
        Item("~\x99~ffnen", tui::cmOpen, tui::kbF3, "F3"),
        Item("~N~eu", tui::cmNew),
        Item("~S~peichern", tui::cmSave, tui::kbF2, "F2"),
        Separator(),
        Item("~I~nfo", cmAbout),
        Separator(),
        Item("E~x~it", tui::cmQuit, tui::AltKeyFor('x'), "Alt-X"),
    };
}

tui::Menu SettingsMenu() {
    return {
        Item("~A~llgemeine Einstellungen", cmGeneralSettings),
        Item("~P~fade", cmPathSettings),
        Item("~U~ser-Datei", cmEditUserList),
        Item("~A~rea-Datei", cmEditAreaList),
        Item("~D~omainmapping-Datei", cmEditDomainMapping),
    };
}

tui::Menu EditMenu() {
    // The framework's standard items come first, and the search and clipboard items are appended
    // to that list.
    tui::Menu menu = tui::StandardEditMenuItems();
    menu.push_back(Separator());
    menu.push_back(Item("~S~uchen...", tui::cmFind));
    menu.push_back(Item("E~r~setzen...", tui::cmReplace));
    menu.push_back(Item("~W~eiter suchen", tui::cmSearchAgain));
    menu.push_back(Separator());
    menu.push_back(Item("~A~blage zeigen", cmShowClipboard));
    return menu;
}

// "~T~ile" cascades and "~C~ascade" tiles, as the keys Ctrl-F6 and Ctrl-F7 do.
tui::Menu WindowMenu() {
    // Two texts are split after their escape because a hexadecimal escape takes in every hex digit
    // that follows: unsplit, \x84 would swallow the "c" of "chstes" and \xE1 the "e" of "en".
    return {
        Item("~B~ewegen", tui::cmResize, tui::kbF4, "F4"),
        Item("~Z~oom", tui::cmZoom, tui::kbF5, "F5"),
        Item("~N~\x84"
             "chstes",
             tui::cmNext, tui::kbTab, "Tab"),
        Item("~S~chlie\xE1"
             "en",
             tui::cmClose, tui::AltFunctionKey(3), "Alt-F3"),
        Item("S~p~eichern", tui::cmSave, tui::kbF2, "F2"),
        Item("~T~ile", tui::cmCascade, tui::CtrlFunctionKey(6), "Ctrl-F6"),
        Item("~C~ascade", tui::cmTile, tui::CtrlFunctionKey(7), "Ctrl-F7"),
        Item("~5~0 Lines", cmToggleLines),
    };
}

}  // namespace

tui::Menu SetupMenu() {
    return {
        tui::SubMenu("~D~atei", FileMenu()),
        tui::SubMenu("~S~etup", SettingsMenu()),
        tui::SubMenu("~E~dit", EditMenu()),
        tui::SubMenu("~W~indow", WindowMenu()),
    };
}

std::vector<tui::StatusDef> SetupStatusLine() {
    // The range from 0 to 0xFFFF spans all values of a 16-bit context, so one definition is
    // enough.
    return {tui::StatusDef{0,
                           0xFFFF,
                           {{"~F1~ Hilfe", tui::kbF1, tui::cmHelp},
                            {"~Alt-X~ Ende", tui::AltKeyFor('x'), tui::cmQuit}}}};
}
