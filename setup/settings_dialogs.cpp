// The general-settings and the paths dialog.
#include "setup/settings_dialogs.h"

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "setup/path_input_line.h"
#include "tui/button.h"
#include "tui/check_boxes.h"
#include "tui/commands.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/static_text.h"
#include "tui/validator.h"

namespace {

using tui::Rect;

// A group frame: the dialog's frame draws a single-line box just outside it.
void InsertGroup(tui::Dialog& dialog, const Rect& bounds, std::string heading, bool coloured) {
    // The group's rectangle spans the rows of its fields, not just the heading: (1,1)-(50,8)
    // covers the fields in rows 2 to 7. Both dialogs insert their groups before those fields.
    std::unique_ptr<tui::StaticText> text;
    if (coloured) {
        text = std::make_unique<tui::ColorText>(bounds, std::move(heading), HeadingAttribute);
    } else {
        text = std::make_unique<tui::StaticText>(bounds, std::move(heading));
    }
    text->ChangeOptions(tui::ofFramed, true);
    dialog.Insert(std::move(text));
}

// A text field with its label in columns 1 to 19 of the same row.
template <class Line = tui::InputLine>
Line* InsertField(tui::Dialog& dialog, const Rect& bounds, int maxLength, uint16_t helpContext,
                  std::string* field, const char* label,
                  std::unique_ptr<tui::Validator> validator = nullptr) {
    std::unique_ptr<Line> line;
    // PathInputLine's constructor takes no validator, so the choice has to be made at compile
    // time: the branch not taken is not instantiated. A validator handed in for such a line is not
    // used.
    if constexpr (std::is_same_v<Line, tui::InputLine>) {
        line = std::make_unique<Line>(bounds, maxLength, std::move(validator));
    } else {
        line = std::make_unique<Line>(bounds, maxLength);
    }
    line->SetHelpCtx(helpContext);
    // Null is for a field that holds no string; MaxLen binds itself to its number afterwards.
    if (field != nullptr) {
        line->Bind(field);
    }
    // The move leaves `line` empty, so from here on only the returned pointer may be used. The
    // field goes in before its label because the label needs that pointer. For a field at
    // (20,2)-(49,3) the label gets (1,2)-(20,3), the right edge being exclusive.
    Line* inserted = dialog.Insert(std::move(line));
    const int y = bounds.a.y;
    dialog.Insert(std::make_unique<tui::Label>(Rect(1, y, 20, y + 1), label, inserted));
    return inserted;
}

// The commands decide what happens to the input: cmOK is the one result after which RunBoundDialog
// stores the values, and cmCancel lets the directory fields close without checking their
// directory.
void InsertButtons(tui::Dialog& dialog, const Rect& cancel, const Rect& ok) {
    dialog.Insert(std::make_unique<tui::Button>(cancel, "Cancel", tui::cmCancel, tui::bfNormal));
    dialog.Insert(std::make_unique<tui::Button>(ok, "O~k~", tui::cmOK, tui::bfDefault));
}

// Returns the first field, which gets the focus.
tui::View* InsertGeneralFields(tui::Dialog& d, GeneralSettings& s) {
    tui::View* first = InsertField(d, Rect(20, 2, 49, 3), 200, hcKestruneName, &s.KestruneName,
                                   "~K~estrune-Adresse :");
    InsertField(d, Rect(20, 3, 45, 4), 50, hcFidoDomain, &s.FidoDomain, "Fido~d~omain       :");
    InsertField(d, Rect(20, 4, 24, 5), 2, hcGateID, &s.GateID,
                "Kestrune-~I~D      :", std::make_unique<tui::PictureValidator>("!!"));
    InsertField(d, Rect(20, 5, 49, 6), 200, hcZCBoxName, &s.ZCBoxName, "~M~ailbox-Adresse  :");
    InsertField(d, Rect(20, 6, 49, 7), 100, hcOrganisation, &s.Organisation,
                "~G~ate-Organisation:");
    InsertField(d, Rect(20, 7, 49, 8), 60, hcOrigin, &s.Origin, "Standard ~O~rigin  :");
    InsertField(d, Rect(20, 10, 49, 11), 200, hcZCBoxAddress, &s.ZCBoxAddress,
                "Gate-~A~ddresse    :");
    InsertField(d, Rect(20, 11, 49, 12), 200, hcPacketEMP, &s.PacketEMP, "PKT Boss-Ad~r~esse :");
    InsertField(d, Rect(20, 12, 49, 13), 200, hcPacketABS, &s.PacketABS, "PKT A~b~s.-Adresse :");
    InsertField(d, Rect(20, 13, 42, 14), 20, hcFidoBretter, &s.FidoBretter, "Fidobre~t~tname    :");
    // Masking is set through the returned pointer, since the dialog already owns the line by then.
    InsertField(d, Rect(20, 14, 42, 15), 20, hcPacketPW, &s.PacketPW, "PKT ~P~asswort     :")
        ->SetMasked(true);
    // A smaller MaxLen that the file holds (the converters take any from 1) stays acceptable.
    const int32_t least = s.MaxLen >= 1 && s.MaxLen < 8192 ? s.MaxLen : 8192;
    // With 4000 in the record the range starts at 4000; with 0, 8192 or 20000 it starts at 8192.
    // The limit of 9 characters fits the nine digits of the upper end. The field pointer is null
    // because the value is a number, bound in the next statement.
    tui::InputLine* maxLen = InsertField(
        d, Rect(20, 15, 31, 16), 9, hcMaxLen, nullptr,
        "Max B~y~tes pro Msg:", std::make_unique<tui::RangeValidator>(least, 999999999));
    maxLen->Bind(&s.MaxLen);
    return first;
}

void InsertSwitches(tui::Dialog& d, GeneralSettings& s) {
    // The position of a string is its bit number in Flags: "Pointremapping" at index 2 is 0x0004,
    // SwitchPointRemapping. Reordering the strings without the Switch constants would make the
    // boxes set the wrong flags. The rectangle has six rows, one for each string.
    auto switches = std::make_unique<tui::CheckBoxes>(
        Rect(52, 2, 78, 8),
        std::vector<std::string>{"Splitten von Msgs", "Areafix-Hack", "Pointremapping",
                                 "Mausnetz wandeln", "Spezialpaket", "Brett \".\" nach \"_\""});
    switches->SetHelpCtx(hcSwitches);
    switches->Bind(&s.Flags);
    tui::View* inserted = d.Insert(std::move(switches));
    d.Insert(std::make_unique<tui::Label>(Rect(51, 1, 61, 2), "~S~chalter:", inserted));
}

}  // namespace

// The record has to hold its values before this call, not just before LoadBindings, because the
// lower limit for MaxLen is taken from it while the fields are built. The controls' rectangles
// count from the dialog's own corner, not from the desktop's.
std::unique_ptr<tui::Dialog> MakeGeneralDialog(GeneralSettings& settings) {
    auto dialog = std::make_unique<tui::Dialog>(Rect(0, 2, 80, 19), "Kestrune-Setup");
    InsertGroup(*dialog, Rect(1, 1, 50, 8), " Namen und Adressen:", true);
    InsertGroup(*dialog, Rect(1, 9, 50, 16), " Fido-Paket Adressen:", true);
    InsertGroup(*dialog, Rect(51, 1, 79, 8), "", false);
    tui::View* first = InsertGeneralFields(*dialog, settings);
    InsertSwitches(*dialog, settings);
    InsertButtons(*dialog, Rect(52, 14, 62, 16), Rect(68, 14, 78, 16));
    dialog->SetCurrent(first);
    return dialog;
}

// Only the three directory fields are PathInputLine. The user, area and log fields name files, and
// a line that offers to create its text as a directory would be wrong for them.
std::unique_ptr<tui::Dialog> MakePathsDialog(PathSettings& settings) {
    auto dialog = std::make_unique<tui::Dialog>(Rect(11, 3, 71, 18), "Kestrune-Setup - Pfade");
    // \x81 is the DOS code page byte for the u umlaut. The escape ends there only because 'r' is
    // no hex digit; a letter from a to f after it would be read as part of the number.
    InsertGroup(*dialog, Rect(1, 1, 59, 5), " Directorys f\x81r Puffer & Pakete:", true);
    InsertGroup(*dialog, Rect(1, 6, 59, 11), " Konfigurations-Dateien/Logfiles:", true);
    auto& d = *dialog;
    tui::View* first = InsertField<PathInputLine>(d, Rect(20, 2, 58, 3), 79, hcZCOutDir,
                                                  &settings.ZCOutDir, "~Z~Connect-Out Pfad:");
    InsertField<PathInputLine>(d, Rect(20, 3, 58, 4), 79, hcFidoOutDir, &settings.FidoOutDir,
                               "~F~ido-Out Pfad    :");
    InsertField<PathInputLine>(d, Rect(20, 4, 58, 5), 79, hcFileInDir, &settings.FileInDir,
                               "~S~pool Pfad       :");
    InsertField(d, Rect(20, 7, 58, 8), 79, hcUser, &settings.User, "~U~ser-Datei       :");
    InsertField(d, Rect(20, 8, 58, 9), 79, hcAreas, &settings.Areas, "~B~retter-Datei    :");
    // 70 characters, not 79 as in the neighbouring fields, to match this key's limit in
    // ConfigKeys.
    InsertField(d, Rect(20, 9, 58, 10), 70, hcOrlivanLog, &settings.OrlivanLog,
                "Z~C~onnect Logfile :");
    InsertField(d, Rect(20, 10, 58, 11), 79, hcBrisoltLog, &settings.BrisoltLog,
                "Fido ~L~ogfile     :");
    InsertButtons(d, Rect(1, 12, 11, 14), Rect(48, 12, 58, 14));
    dialog->SetCurrent(first);
    return dialog;
}
