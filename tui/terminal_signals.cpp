// The terminal's signal handlers and the process-wide state they read: a handler has no object
// to reach, so what it needs lives here, filled while the screen starts.
#include "tui/terminal_signals.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace tui {

namespace {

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
    // Nothing is left to do about a failed write on the way out.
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

}  // namespace

void InstallTerminalSignals() {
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

void RemoveTerminalSignals() {
    for (size_t i = 0; i < std::size(EndingSignals); ++i) {
        if (installedEnding[i]) {
            sigaction(EndingSignals[i], &previousEnding[i], nullptr);
        }
    }
    sigaction(SIGTSTP, &previousStop, nullptr);
    sigaction(SIGCONT, &previousContinue, nullptr);
}

void SaveShellModes() {
    restore.haveShell = tcgetattr(STDIN_FILENO, &restore.shell) == 0;
}

void SetLeaveSequence(std::string_view leave) {
    restore.length = std::min(leave.size(), sizeof restore.leave);
    std::memcpy(restore.leave, leave.data(), restore.length);
}

bool TerminalIsUp() {
    return screenUp != 0;
}

void MarkTerminalUp(bool up) {
    screenUp = up ? 1 : 0;
}

void GiveTerminalBackAtExit() {
    static bool atExitRegistered = false;
    if (!atExitRegistered) {
        atExitRegistered = std::atexit(AtExit) == 0;
    }
}

bool StopRequested() {
    return stopRequested != 0;
}

void ClearStopRequest() {
    stopRequested = 0;
}

bool ContinueSeen() {
    return continued != 0;
}

void ClearContinueSeen() {
    continued = 0;
}

void StopUntilContinued() {
    struct sigaction ours {};
    Handle(SIGTSTP, SIG_DFL, &ours);
    raise(SIGTSTP);  // stopped here until the shell continues the program
    sigaction(SIGTSTP, &ours, nullptr);
    continued = 0;
}

}  // namespace tui
