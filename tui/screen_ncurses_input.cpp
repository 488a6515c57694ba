// NcursesScreen's input: waiting for keys, mouse reports and resizes, handing them to the key
// decoder, and the suspend key and stop signal on the way.
#define NCURSES_WIDECHAR 1
#include <ncurses.h>

#include <algorithm>
#include <cwchar>

#include "tui/screen_ncurses.h"
#include "tui/terminal_signals.h"

namespace tui {

namespace {

bool IsSuspendKey(const Event& event) {
    return event.what == evKeyDown && event.keyDown.code == CtrlKeyFor('Z') &&
           event.keyDown.modifiers == kbCtrlMod;
}

// One byte of input in a locale of one byte a character: get_wch would gather a byte that is no
// character there (each byte of the UTF-8 "ü" under an ASCII locale) with the keys typed behind
// it until it gave up, and those keys would be lost. Such a byte is WEOF here, and only it.
int ReadByte(wint_t& ch) {
    const int c = getch();
    if (c == ERR) {
        return ERR;
    }
    if (c >= KEY_MIN) {
        ch = wint_t(c);
        return KEY_CODE_YES;
    }
    ch = btowc(c);
    return OK;
}

}  // namespace

bool NcursesScreen::NextEvent(Event& event, int timeoutMs) {
    const int64_t deadline = timeoutMs < 0 ? -1 : static_cast<int64_t>(NowMs()) + timeoutMs;
    bool idle = false;  // a read found no input
    for (;;) {
        if (StopRequested()) {
            StopForShell();
        }
        if (ContinueSeen()) {
            Continued();
        }
        while (decoder_.Next(event)) {
            if (!IsSuspendKey(event)) {
                return true;
            }
            StopForShell();
        }
        const int64_t now = static_cast<int64_t>(NowMs());
        if (deadline >= 0 && now >= deadline && idle) {
            return false;
        }
        int64_t wake = decoder_.Deadline();
        if (deadline >= 0 && (wake < 0 || deadline < wake)) {
            wake = deadline;
        }
        const int waitMs = wake < 0 ? -1 : int(std::max<int64_t>(0, wake - now));
        switch (ReadInput(waitMs)) {
            case Input::Resized:
                event = Event{};
                event.what = evBroadcast;
                event.message.command = cmScreenResized;
                return true;
            case Input::None:
                idle = true;
                break;
            case Input::Read:
                break;
        }
    }
}

// Waits up to waitMs (-1: for ever) for one piece of input and hands it to the decoder.
NcursesScreen::Input NcursesScreen::ReadInput(int waitMs) {
    timeout(waitMs);
    wint_t ch = 0;
    const int result = singleByte_ ? ReadByte(ch) : get_wch(&ch);
    const int64_t now = static_cast<int64_t>(NowMs());
    if (result == ERR) {  // the time is up, or a signal came
        decoder_.Tick(now);
        return Input::None;
    }
    if (result == KEY_CODE_YES && ch == KEY_RESIZE) {
        redrawAll_ = true;
        return Input::Resized;
    }
    if (result == KEY_CODE_YES && ch == KEY_MOUSE) {
        // The mouse is left off in ncurses: its report is read here, after the introducer.
        decoder_.FeedBytes(mouseIntroducer_, now);
    } else if (result == KEY_CODE_YES) {
        if (const char* name = keyname(int(ch))) {
            decoder_.FeedKeyName(name, now);
        }
    } else if (ch != WEOF) {
        decoder_.FeedChar(char32_t(ch), now);
    }
    return Input::Read;
}

}  // namespace tui
