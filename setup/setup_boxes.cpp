// The setup program's message boxes on the framework's.
#include "setup/setup_boxes.h"

#include "tui/commands.h"
#include "tui/message_box.h"

bool AskYesNo(std::string_view message) {
    return tui::MessageBox(message, tui::mfWarning | tui::mfYesButton | tui::mfNoButton) ==
           tui::cmYes;
}

void ShowErrorBox(std::string_view message) {
    tui::MessageBox(message, tui::mfError | tui::mfOKButton);
}
