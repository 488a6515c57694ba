// The setup program's menu bar and status line.
#pragma once

#include <vector>

#include "tui/menu.h"
#include "tui/status_line.h"

// The setup program's own commands.
enum : uint16_t {
    cmHelpIndex = 101,
    cmAbout = 200,
    cmEditUserList = 201,
    cmEditAreaList = 202,
    cmEditDomainMapping = 204,
    cmToggleLines = 205,
    cmShowClipboard = 206,
    cmGeneralSettings = 207,
    cmPathSettings = 208,
};

// "~D~atei", "~S~etup", "~E~dit" and "~W~indow" with their items.
tui::Menu SetupMenu();
// "~F1~ Hilfe" and "~Alt-X~ Ende" for every help context.
std::vector<tui::StatusDef> SetupStatusLine();
