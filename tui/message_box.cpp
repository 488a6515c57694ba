// Message and input boxes.
#include "tui/message_box.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "tui/button.h"
#include "tui/commands.h"
#include "tui/desktop.h"
#include "tui/dialog.h"
#include "tui/draw_buffer.h"
#include "tui/input_line.h"
#include "tui/label.h"
#include "tui/program.h"
#include "tui/static_text.h"
#include "tui/text_layout.h"

namespace tui {

namespace {

// Builds modal dialogs and returns the command that ended them. MessageBox measures the text to
// size and centre a box, then passes the bounds to MessageBoxRect, which fills a dialog and gives
// it away through Run. InputBox keeps its dialog instead and runs it directly on the desktop,
// because it must read the input line after the run.
constexpr int BoxWidth = 40;
constexpr int MinBoxHeight = 9;
// The text's margins: 3 columns left, 2 right, 2 rows above, 3 rows below (the buttons).
constexpr int TextWidth = BoxWidth - 5;

// Indexed by the low two bits of the flags, so the order must match mfWarning to mfConfirmation.
constexpr const char* Titles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonKind {
    uint16_t flag;
    const char* title;
    uint16_t command;
};
// Buttons appear in the order of this table, whatever the order in which the flags were combined.
constexpr ButtonKind Buttons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};
constexpr int ButtonWidth = 10;
constexpr int ButtonGap = 2;

uint16_t Run(std::unique_ptr<Dialog> dialog) {
    Program* program = Program::Current();
    // With no program to run it, the dialog is destroyed on return and the caller sees a cancel.
    if (program == nullptr) {
        return cmCancel;
    }
    return program->ExecuteDialog(std::move(dialog));
}

// Puts the buttons of the flags side by side, centred, in the box's third row from the bottom.
void InsertButtons(Dialog& dialog, uint16_t flags) {
    std::vector<const ButtonKind*> kinds;
    for (const ButtonKind& kind : Buttons) {
        if ((flags & kind.flag) != 0) {
            kinds.push_back(&kind);
        }
    }
    // The last button has no gap after it. Three buttons take 3 * 12 - 2 = 34 columns, so in a box
    // 40 wide they start at column 3 and end before column 37.
    const int total = int(kinds.size()) * (ButtonWidth + ButtonGap) - ButtonGap;
    int x = (dialog.Size().x - total) / 2;
    const int y = dialog.Size().y - 3;
    for (const ButtonKind* kind : kinds) {
        dialog.Insert(std::make_unique<Button>(Rect(x, y, x + ButtonWidth, y + 2), kind->title,
                                               kind->command, bfNormal));
        x += ButtonWidth + ButtonGap;
    }
}

}  // namespace

uint16_t MessageBox(std::string_view text, uint16_t flags) {
    const int lines = int(LayoutText(text, TextWidth).size());
    // The 5 is the 2 rows above the text and the 3 below. Up to 4 lines give the minimum of 9; 6
    // lines give 11.
    int height = std::max(MinBoxHeight, lines + 5);
    Rect bounds(0, 0, BoxWidth, height);
    if (Program* program = Program::Current(); program != nullptr && program->GetDesktop()) {
        const Point room = program->GetDesktop()->Size();
        // Limits the box to the desktop's height, but not below MinBoxHeight: 30 lines want 35
        // rows and get 23 on a desktop of 23.
        height = std::min(height, std::max(room.y, MinBoxHeight));
        bounds = Rect(0, 0, BoxWidth, height);
        bounds.Move((room.x - BoxWidth) / 2, (room.y - height) / 2);
    }
    return MessageBoxRect(bounds, text, flags);
}

uint16_t MessageBoxRect(const Rect& bounds, std::string_view text, uint16_t flags) {
    // The mask drops the button bits, which leaves an index of 0 to 3.
    auto dialog = std::make_unique<Dialog>(bounds, Titles[flags & 0x03]);
    const Point size = dialog->Size();
    dialog->Insert(
        std::make_unique<StaticText>(Rect(3, 2, size.x - 2, size.y - 3), std::string(text)));
    InsertButtons(*dialog, flags);
    dialog->SelectNext(true);
    return Run(std::move(dialog));
}

uint16_t InputBox(std::string_view title, std::string_view label, std::string& text, int limit) {
    constexpr int Width = 60;
    constexpr int Height = 8;
    Rect bounds(0, 0, Width, Height);
    if (Program* program = Program::Current(); program != nullptr && program->GetDesktop()) {
        const Point room = program->GetDesktop()->Size();
        bounds.Move((room.x - Width) / 2, (room.y - Height) / 2);
    }
    auto dialog = std::make_unique<Dialog>(bounds, title);
    // The input line starts where the label ends, at most at column 30, so a long label leaves it
    // at least 27 columns. A label of length 10 puts it at column 14.
    const int labelEnd = std::min(4 + CStrLen(label), Width / 2);
    auto* line =
        dialog->Insert(std::make_unique<InputLine>(Rect(labelEnd, 2, Width - 3, 3), limit));
    line->SetText(text);
    dialog->Insert(std::make_unique<Label>(Rect(2, 2, labelEnd, 3), std::string(label), line));
    dialog->Insert(std::make_unique<Button>(Rect(Width - 24, Height - 3, Width - 14, Height - 1),
                                            "O~K~", cmOK, bfDefault));
    dialog->Insert(std::make_unique<Button>(Rect(Width - 12, Height - 3, Width - 2, Height - 1),
                                            "Cancel", cmCancel, bfNormal));
    // Done after the inserts, so that the input line and not a button is current when the dialog
    // starts.
    dialog->SetCurrent(line);
    Program* program = Program::Current();
    if (program == nullptr) {
        return cmCancel;
    }
    // The dialog stays ours for the run, so the text can be read afterwards.
    Desktop* desktop = program->GetDesktop();
    // The dialog is passed by reference and freed when this function returns; line points into it
    // and is valid until then.
    const uint16_t command = desktop->ExecView(*dialog);
    if (command != cmCancel) {
        // After a cancel the caller's text stays as it was.
        text = line->Text();
    }
    return command;
}

}  // namespace tui
