// The input line of the directory fields: it takes only the characters of directory names, in
// the letter case typed and with '/' for a typed '\', and checks its directory when it is left with
// Tab or Shift-Tab and when its dialog is confirmed, offering to create a missing one.
#pragma once

#include "tui/input_line.h"

class PathInputLine : public tui::InputLine {
public:
    PathInputLine(const tui::Rect& bounds, int maxLength);

    // True when the field's directory may be accepted. It may append the separator to the text
    // and may create directories after asking.
    bool CheckDirectory();
    // The error box "Ungültiger Laufwerks / Verzeichnisname".
    void ReportBadDirectory();

    void HandleEvent(tui::Event& event) override;
    // The input line's own test first; for cmCancel and the plain query nothing more. For any
    // other command a directory that is refused is reported, and the field takes the focus with
    // its text selected.
    bool Valid(uint16_t command) override;

private:
    // Turns a typed '\' (or one of a paste) into '/' and drops what a directory name cannot
    // hold; false when nothing is left of the key.
    static bool FilterKey(tui::KeyEvent& key);
};
