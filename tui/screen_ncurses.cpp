// NcursesScreen: the one file that talks to ncurses.
#define NCURSES_WIDECHAR 1
#include "tui/screen_ncurses.h"

#include <langinfo.h>
#include <ncurses.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "tui/cp437.h"

namespace tui {

namespace {

// ncurses waits this long after ESC for the rest of a key's sequence; the decoder waits the
// rest of the 50 ms after which a lone Esc counts.
constexpr int CursesEscDelayMs = 25;
constexpr int LoneEscMs = 50;

// What the signal handlers need to give the terminal back, prepared while the screen starts,
// since a handler may do no more than write bytes and set the terminal's modes.
struct Restore {
    char leave[512] = {};
    size_t length = 0;
    termios shell{};
    bool haveShell = false;
};
Restore restore;
volatile sig_atomic_t screenUp = 0;
volatile sig_atomic_t stopRequested = 0;
volatile sig_atomic_t continued = 0;

constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS,  SIGFPE, SIGILL};
struct sigaction previousEnding[std::size(EndingSignals)];
bool installedEnding[std::size(EndingSignals)];
struct sigaction previousStop, previousContinue;

void GiveTerminalBack() {
    if (!screenUp) {
        return;
    }
    screenUp = 0;
    ssize_t written = write(STDOUT_FILENO, restore.leave, restore.length);
    (void)written;
    if (restore.haveShell) {
        tcsetattr(STDIN_FILENO, TCSADRAIN, &restore.shell);
    }
}

void OnEndingSignal(int signal) {
    GiveTerminalBack();
    // The handler before ours (the default: ending the program) takes the signal over. A fault
    // comes again when the handler returns; the others are sent again.
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        if (EndingSignals[i] == signal) {
            sigaction(signal, &previousEnding[i], nullptr);
        }
    }
    if (signal != SIGSEGV && signal != SIGBUS && signal != SIGFPE && signal != SIGILL) {
        raise(signal);
    }
}

void OnStop(int) {
    stopRequested = 1;
}

void OnContinue(int) {
    continued = 1;
}

void AtExit() {
    GiveTerminalBack();
}

// No SA_RESTART: a signal ends the wait for input, so that the loop sees its flag at once.
void Handle(int signal, void (*handler)(int), struct sigaction* previous) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, previous);
}

void InstallHandlers() {
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        struct sigaction current {};
        sigaction(EndingSignals[i], nullptr, &current);
        // A signal the caller ignores (nohup) stays ignored.
        installedEnding[i] = current.sa_handler != SIG_IGN;
        if (installedEnding[i]) {
            Handle(EndingSignals[i], OnEndingSignal, &previousEnding[i]);
        }
    }
    Handle(SIGTSTP, OnStop, &previousStop);
    Handle(SIGCONT, OnContinue, &previousContinue);
}

void RemoveHandlers() {
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        if (installedEnding[i]) {
            sigaction(EndingSignals[i], &previousEnding[i], nullptr);
        }
    }
    sigaction(SIGTSTP, &previousStop, nullptr);
    sigaction(SIGCONT, &previousContinue, nullptr);
}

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

const cchar_t* LineCell(LineGlyph glyph) {
    switch (glyph) {
        case LineGlyph::HLine:
            return WACS_HLINE;
        case LineGlyph::VLine:
            return WACS_VLINE;
        case LineGlyph::TopLeft:
            return WACS_ULCORNER;
        case LineGlyph::TopRight:
            return WACS_URCORNER;
        case LineGlyph::BottomLeft:
            return WACS_LLCORNER;
        case LineGlyph::BottomRight:
            return WACS_LRCORNER;
        case LineGlyph::TeeLeft:
            return WACS_LTEE;
        case LineGlyph::TeeRight:
            return WACS_RTEE;
        case LineGlyph::TeeTop:
            return WACS_TTEE;
        case LineGlyph::TeeBottom:
            return WACS_BTEE;
        case LineGlyph::Cross:
            return WACS_PLUS;
        case LineGlyph::Board:
            return WACS_CKBOARD;
        case LineGlyph::Block:
            return WACS_BLOCK;
        case LineGlyph::Bullet:
            return WACS_BULLET;
        case LineGlyph::Degree:
            return WACS_DEGREE;
        case LineGlyph::PlusMinus:
            return WACS_PLMINUS;
        case LineGlyph::LessEqual:
            return WACS_LEQUAL;
        case LineGlyph::GreaterEqual:
            return WACS_GEQUAL;
        case LineGlyph::Pi:
            return WACS_PI;
        case LineGlyph::ArrowUp:
            return WACS_UARROW;
        case LineGlyph::ArrowDown:
            return WACS_DARROW;
        case LineGlyph::ArrowLeft:
            return WACS_LARROW;
        case LineGlyph::ArrowRight:
            return WACS_RARROW;
        default:
            return nullptr;
    }
}

// Mode strings go out through stdio, which ncurses does not flush for them.
void Send(const char* text) {
    putp(text);
    std::fflush(stdout);
}

bool IsSuspendKey(const Event& event) {
    return event.what == evKeyDown && event.keyDown.code == CtrlKeyFor('Z') &&
           event.keyDown.modifiers == kbCtrlMod;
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
    if (screenUp || terminal_ != nullptr) {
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
    restore.haveShell = tcgetattr(STDIN_FILENO, &restore.shell) == 0;
    // Before ncurses starts, so that it leaves these signals to us.
    InstallHandlers();
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) {
        RemoveHandlers();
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
    screenUp = 1;
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = std::atexit(AtExit) == 0;
    }
    return true;
}

NcursesScreen::~NcursesScreen() {
    if (terminal_ == nullptr) {
        return;
    }
    Suspend();
    delscreen(static_cast<SCREEN*>(terminal_));
    terminal_ = nullptr;
    RemoveHandlers();
    std::setlocale(LC_CTYPE, savedLocale_.c_str());
}

void NcursesScreen::ChooseColours() {
    const char* noColour = std::getenv("NO_COLOR");
    if (noColour != nullptr && noColour[0] != '\0') {
        mode_ = ColourMode::BlackWhite;
    } else if (has_colors() && start_color() == OK && COLORS >= 8) {
        mode_ = ColourMode::Colour;
        colours_ = COLORS;
        pairs_ = ColourPairs(COLOR_PAIRS);
    } else {
        mode_ = ColourMode::Monochrome;
    }
}

void NcursesScreen::ChooseGlyphs() {
    for (int ch = 0; ch < 256; ++ch) {
        const auto byte = uint8_t(ch);
        const auto glyph = wchar_t(GlyphOf(byte));
        // A glyph the locale makes wide (or cannot show) would shift the rest of its row.
        if (utf8_ && wcwidth(glyph) == 1) {
            glyphs_[byte] = glyph;
        } else {
            glyphs_[byte] = wchar_t(AsciiStandIn(byte));
        }
    }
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
    restore.length = std::min(leave.size(), sizeof restore.leave);
    std::memcpy(restore.leave, leave.data(), restore.length);
}

Point NcursesScreen::Size() const {
    return Point{COLS, LINES};
}

const NcursesScreen::Look& NcursesScreen::LookOf(uint8_t attr) {
    Look& look = looks_[attr];
    if (look.known) {
        return look;
    }
    const TerminalStyle style = StyleOf(attr, colours_, mode_);
    attr_t attrs = A_NORMAL;
    attrs |= style.bold ? A_BOLD : 0;
    attrs |= style.dim ? A_DIM : 0;
    attrs |= style.reverse ? A_REVERSE : 0;
    attrs |= style.underline ? A_UNDERLINE : 0;
    look.attrs = uint32_t(attrs);
    if (style.foreground >= 0) {
        bool fresh = false;
        look.pair = pairs_.PairOf(style.foreground, style.background, fresh);
        if (fresh && init_extended_pair(look.pair, style.foreground, style.background) != OK) {
            look.pair = 0;
        }
    }
    look.known = true;
    return look;
}

void NcursesScreen::PutCell(int x, int y, Cell cell) {
    const Look& look = LookOf(cell.attr);
    int pair = look.pair;
    wchar_t text[CCHARW_MAX + 1] = {glyphs_[cell.ch], 0};
    attr_t attrs = attr_t(look.attrs);
    if (!utf8_) {
        if (const cchar_t* line = LineCell(LineGlyphOf(cell.ch))) {
            attr_t lineAttrs = 0;
            short linePair = 0;
            getcchar(line, text, &lineAttrs, &linePair, nullptr);
            attrs |= lineAttrs;
        }
    }
    cchar_t out;
    setcchar(&out, text, attrs, 0, &pair);
    mvadd_wch(y, x, &out);
}

void NcursesScreen::Present(const CellGrid& grid, Point cursor, bool cursorVisible,
                            CursorShape shape) {
    if (!up_) {
        return;
    }
    const bool all =
        redrawAll_ || shown_.Width() != grid.Width() || shown_.Height() != grid.Height();
    if (all) {
        shown_ = grid;
    }
    const int width = std::min(grid.Width(), COLS);
    const int height = std::min(grid.Height(), LINES);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Cell cell = grid.At(x, y);
            if (all || shown_.At(x, y) != cell) {
                shown_.At(x, y) = cell;
                PutCell(x, y, cell);
            }
        }
    }
    if (redrawAll_) {
        clearok(curscr, TRUE);
        redrawAll_ = false;
    }
    // curs_set: 0 hidden, 1 normal, 2 very visible (the block where the terminal has one).
    const int mode = !cursorVisible ? 0 : shape == CursorShape::Block ? 2 : 1;
    if (mode != cursorMode_) {
        if (curs_set(mode) == ERR && mode == 2) {
            curs_set(1);
        }
        cursorMode_ = mode;
    }
    if (cursorVisible && cursor.x >= 0 && cursor.y >= 0 && cursor.x < COLS && cursor.y < LINES) {
        move(cursor.y, cursor.x);
    }
    refresh();
}

void NcursesScreen::Repaint() {
    const int width = std::min(shown_.Width(), COLS);
    const int height = std::min(shown_.Height(), LINES);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            PutCell(x, y, shown_.At(x, y));
        }
    }
    clearok(curscr, TRUE);
    refresh();
}

bool NcursesScreen::NextEvent(Event& event, int timeoutMs) {
    const int64_t deadline = timeoutMs < 0 ? -1 : static_cast<int64_t>(NowMs()) + timeoutMs;
    bool idle = false;  // a read found no input
    for (;;) {
        if (stopRequested) {
            StopForShell();
        }
        if (continued) {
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

namespace {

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

void NcursesScreen::StopForShell() {
    stopRequested = 0;
    Suspend();
    struct sigaction ours {};
    Handle(SIGTSTP, SIG_DFL, &ours);
    raise(SIGTSTP);  // stopped here until the shell continues the program
    sigaction(SIGTSTP, &ours, nullptr);
    continued = 0;
    Resume();
}

// Stopped and continued from outside (SIGSTOP): the shell may have changed the terminal.
void NcursesScreen::Continued() {
    continued = 0;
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
    screenUp = 0;
}

void NcursesScreen::Resume() {
    if (up_ || terminal_ == nullptr) {
        return;
    }
    reset_prog_mode();
    Send(enterModes_.c_str());
    up_ = true;
    screenUp = 1;
    Repaint();
}

}  // namespace tui
