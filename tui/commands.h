// Command numbers of the framework. Commands 0 to 255 can be disabled (greyed in menus, their
// shortcuts dead); higher numbers are always enabled. Applications number their own from 100.
#pragma once

#include <cstdint>

namespace tui {

enum : uint16_t {
    cmValid = 0,  // the plain validity query, carrying no command
    cmQuit = 1,
    cmError = 2,
    cmMenu = 3,
    cmClose = 4,
    cmZoom = 5,
    cmResize = 6,
    cmNext = 7,
    cmPrev = 8,
    cmHelp = 9,
    cmOK = 10,
    cmCancel = 11,
    cmYes = 12,
    cmNo = 13,
    cmDefault = 14,

    cmCut = 20,
    cmCopy = 21,
    cmPaste = 22,
    cmUndo = 23,
    cmClear = 24,
    cmTile = 25,
    cmCascade = 26,

    cmNew = 30,
    cmOpen = 31,
    cmSave = 32,
    cmSaveAs = 33,

    // Broadcasts.
    cmReceivedFocus = 50,
    cmReleasedFocus = 51,
    cmCommandSetChanged = 52,
    cmScrollBarChanged = 53,
    cmScrollBarClicked = 54,
    cmSelectWindowNum = 55,
    cmListItemSelected = 56,
    cmRecordHistory = 60,
    cmUpdateTitle = 61,

    cmFind = 82,
    cmReplace = 83,
    cmSearchAgain = 84,

    cmFileFocused = 102 + 0x7F00,  // file dialog: a file name got the focus (broadcast)
    cmFileDoubleClicked = 103 + 0x7F00,
};

}  // namespace tui
