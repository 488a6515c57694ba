// The setup program's two message boxes: the yes/no question and the error report.
#pragma once

#include <string_view>

// A warning box ("Warning") with Yes and No; true only when Yes is chosen (No, Esc or closing
// give false).
bool AskYesNo(std::string_view message);

// An error box ("Error") with the message and OK.
void ShowErrorBox(std::string_view message);
