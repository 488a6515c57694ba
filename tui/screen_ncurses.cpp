// NcursesScreen's life: taking the terminal and its modes, suspending for the shell and coming
// back, and giving the terminal back.
#define NCURSES_WIDECHAR 1
#include "tui/screen_ncurses.h"

#include <langinfo.h>
#include <ncurses.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tui/terminal_signals.h"

namespace tui {

namespace {

// ncurses waits this long after ESC for the rest of a key's sequence; the decoder waits the
// rest of the 50 ms after which a lone Esc counts.
constexpr int CursesEscDelayMs = 25;
constexpr int LoneEscMs = 50;

// A terminfo string without its padding ("$<5>": the terminals in question need none), or ""
// when the terminal has none.
std::string Capability(const char* name) {
    std::string out;
    const char* value = tigetstr(name);
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) {
        return out;
    }
    for (const char* at = value; *at != '\0'; ++at) {
        if (at[0] == '$' && at[1] == '<') {
            if (const char* end = std::strchr(at, '>')) {
                at = end;
                continue;
            }
        }
        out += *at;
    }
    return out;
}

// Mode strings go out through stdio, which ncurses does not flush for them.
void Send(const char* text) {
    putp(text);
    std::fflush(stdout);
}

}  // namespace

std::unique_ptr<NcursesScreen> NcursesScreen::Open(std::string& error) {
    std::unique_ptr<NcursesScreen> screen(new NcursesScreen());
    if (!screen->Start(error)) {
        return nullptr;
    }
    return screen;
}

bool NcursesScreen::Start(std::string& error) {
    if (TerminalIsUp() || terminal_ != nullptr) {
        error = "the terminal is already in use";
        return false;
    }
    if (isatty(STDIN_FILENO) != 1 || isatty(STDOUT_FILENO) != 1) {
        error = "standard input and output must be a terminal";
        return false;
    }
    const char* locale = std::setlocale(LC_CTYPE, nullptr);
    savedLocale_ = locale != nullptr ? locale : "C";
    std::setlocale(LC_CTYPE, "");
    utf8_ = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    singleByte_ = MB_CUR_MAX == 1;
    SaveShellModes();
    // Before ncurses starts, so that it leaves these signals to us.
    InstallTerminalSignals();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        RemoveTerminalSignals();
        std::setlocale(LC_CTYPE, savedLocale_.c_str());
        const char* term = std::getenv("TERM");
        error =
            std::string("terminal type not known: ") + (term != nullptr ? term : "(TERM unset)");
        return false;
    }
    terminal_ = screen;
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    set_escdelay(CursesEscDelayMs);
    curs_set(0);
    DecoderTiming timing;
    timing.escapeMs = LoneEscMs - CursesEscDelayMs;
    decoder_ = KeyDecoder(timing);
    ChooseColours();
    ChooseGlyphs();
    PrepareModes();
    refresh();
    Send(enterModes_.c_str());
    up_ = true;
    MarkTerminalUp(true);
    GiveTerminalBackAtExit();
    return true;
}

NcursesScreen::~NcursesScreen() {
    if (terminal_ == nullptr) {
        return;
    }
    Suspend();
    delscreen(static_cast<SCREEN*>(terminal_));
    terminal_ = nullptr;
    RemoveTerminalSignals();
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

void NcursesScreen::PrepareModes() {
    const char* term = std::getenv("TERM");
    const bool xterm = term != nullptr && std::strncmp(term, "xterm", 5) == 0;
    mouseIntroducer_ = Capability("kmous");
    // Alt as Esc (xterm sends 8-bit characters otherwise), bracketed paste, and button, drag and
    // SGR mouse reports; a terminal without SGR sends X10 reports, which are read as well.
    enterModes_ = xterm ? "\x1b[?1036h" : "";
    enterModes_ += "\x1b[?2004h";
    leaveModes_ = "\x1b[?2004l";
    if (!mouseIntroducer_.empty()) {
        enterModes_ += "\x1b[?1000h\x1b[?1002h\x1b[?1006h";
        leaveModes_ += "\x1b[?1006l\x1b[?1002l\x1b[?1000l";
    }
    if (xterm) {
        leaveModes_ += "\x1b[?1036l";
    }
    const std::string leave = leaveModes_ + Capability("sgr0") + Capability("cnorm") +
                              Capability("rmkx") + Capability("clear") + Capability("rmcup");
    SetLeaveSequence(leave);
}

Point NcursesScreen::Size() const {
    return Point{COLS, LINES};
}

void NcursesScreen::StopForShell() {
    ClearStopRequest();
    Suspend();
    StopUntilContinued();
    Resume();
}

// Stopped and continued from outside (SIGSTOP): the shell may have changed the terminal.
void NcursesScreen::Continued() {
    ClearContinueSeen();
    if (up_) {
        reset_prog_mode();
        Send(enterModes_.c_str());
        Repaint();
    }
}

void NcursesScreen::Beep() {
    beep();
}

void NcursesScreen::RequestSize(int columns, int rows) {
    char request[32];
    std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", rows, columns);
    Send(request);
}

void NcursesScreen::Suspend() {
    if (!up_) {
        return;
    }
    Send(leaveModes_.c_str());
    endwin();
    up_ = false;
    MarkTerminalUp(false);
}

void NcursesScreen::Resume() {
    if (up_ || terminal_ == nullptr) {
        return;
    }
    reset_prog_mode();
    Send(enterModes_.c_str());
    up_ = true;
    MarkTerminalUp(true);
    Repaint();
}

}  // namespace tui
