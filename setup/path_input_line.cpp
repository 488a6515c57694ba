// Directory fields.
#include "setup/path_input_line.h"

#include <string>

#include "setup/directory_check.h"
#include "setup/setup_boxes.h"
#include "tui/commands.h"
#include "tui/keys.h"

// Filters typed and pasted characters before the base input line sees them, and checks the
// directory when the operator leaves the field by Tab or Shift-Tab or when Valid is called. The
// check is more than a test: it can add a separator to the field, ask a question and create
// directories. Answering No counts as failure, so the error box follows it too.
PathInputLine::PathInputLine(const tui::Rect& bounds, int maxLength)
    : InputLine(bounds, maxLength) {}

bool PathInputLine::CheckDirectory() {
    std::string text = Text();
    if (!AppendSeparator(text, size_t(MaxLength()))) {
        return false;
    }
    // The separator is shown in the field before any question.
    if (text != Text()) {
        SetText(text);
    }
    return AcceptDirectory(text, AskYesNo);
}

void PathInputLine::ReportBadDirectory() {
    ShowErrorBox(BadDirectoryMessage);
}

bool PathInputLine::FilterKey(tui::KeyEvent& key) {
    if (!key.paste.empty()) {
        std::string taken;
        for (char c : key.paste) {
            if (const uint8_t kept = FilterPathCharacter(uint8_t(c)); kept != 0) {
                taken += char(kept);
            }
        }
        // Refused characters are dropped and the rest is inserted; the paste is swallowed only
        // when nothing remains.
        key.paste = taken;
        return !taken.empty();
    }
    const uint8_t c = key.charCode;
    // Keys without a character, and Enter, Esc, Tab and Backspace, are no typed characters.
    if (c == 0 || c == 13 || c == 27 || c == 9 || c == 8) {
        return true;
    }
    const uint8_t kept = FilterPathCharacter(c);
    if (kept == 0) {
        return false;
    }
    key.charCode = kept;
    // The low byte of the key code carries the character, so it must change along with charCode: a
    // low byte of 0x61 ('a') becomes 0x41 ('A').
    key.code = tui::KeyCode((key.code & 0xFF00) | kept);
    return true;
}

void PathInputLine::HandleEvent(tui::Event& event) {
    if (event.what == tui::evKeyDown && GetState(tui::sfSelected)) {
        const tui::KeyCode code = event.keyDown.code;
        if ((code == tui::kbTab || code == tui::kbShiftTab) && !CheckDirectory()) {
            ReportBadDirectory();
            SelectAll(true);
            // Clearing the event keeps the focus from moving on to the next field.
            ClearEvent(event);
            return;
        }
        if (!FilterKey(event.keyDown)) {
            ClearEvent(event);
            return;
        }
    }
    InputLine::HandleEvent(event);
}

bool PathInputLine::Valid(uint16_t command) {
    if (!InputLine::Valid(command)) {
        return false;
    }
    // Cancel must work with a bad directory in the field, and cmValid is no attempt to accept the
    // input.
    if (command == tui::cmCancel || command == tui::cmValid) {
        return true;
    }
    if (!CheckDirectory()) {
        ReportBadDirectory();
        Focus();
        SelectAll(true);
        return false;
    }
    return true;
}
