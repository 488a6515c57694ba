// The two settings dialogs, control by control, with their controls bound to the fields of a
// settings record: LoadBindings fills them from the record, StoreBindings takes the values back.
#pragma once

#include <memory>

#include "setup/settings.h"
#include "tui/dialog.h"

// Help contexts of the dialogs' fields.
enum : uint16_t {
    hcZCOutDir = 20002,
    hcFidoOutDir = 20003,
    hcFileInDir = 20004,
    hcOrlivanLog = 20005,
    hcBrisoltLog = 20006,
    hcUser = 20007,
    hcAreas = 20008,
    hcOrigin = 20009,
    hcOrganisation = 20010,
    hcZCBoxAddress = 20011,
    hcPacketEMP = 20012,
    hcPacketABS = 20013,
    hcKestruneName = 20014,
    hcZCBoxName = 20015,
    hcGateID = 20016,
    hcPacketPW = 20017,
    hcFidoBretter = 20018,
    hcMaxLen = 20019,
    hcFidoDomain = 20020,
    hcSwitches = 20021,
};

// The attribute of the group headings (yellow on light grey).
inline constexpr uint8_t HeadingAttribute = 0x7E;

// "Kestrune-Setup" at (0,2)-(80,19) on the desktop; the record must outlive the dialog.
std::unique_ptr<tui::Dialog> MakeGeneralDialog(GeneralSettings& settings);
// "Kestrune-Setup - Pfade" at (11,3)-(71,18) on the desktop.
std::unique_ptr<tui::Dialog> MakePathsDialog(PathSettings& settings);
