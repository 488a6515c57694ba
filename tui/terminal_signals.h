// The signals a full-screen terminal must answer: a terminating signal (or the program's exit)
// gives the terminal back before the program ends, and SIGTSTP and SIGCONT are flagged for the
// event loop. A signal handler sees only process-wide state, so there is one terminal at a time.
#pragma once

#include <string_view>

namespace tui {

// Takes the terminating signals (except those the caller ignores, as under nohup), SIGTSTP and
// SIGCONT, keeping the handlers before ours; RemoveTerminalSignals puts those back.
void InstallTerminalSignals();
void RemoveTerminalSignals();

// What giving the terminal back means, prepared while the screen starts, since a handler may
// do no more than write bytes and set the terminal's modes: the shell's modes of standard
// input as they are now, and the bytes that leave the screen's modes (cut at 512 bytes).
void SaveShellModes();
void SetLeaveSequence(std::string_view leave);
// Whether the screen is up; while it is, a terminating signal or the exit gives it back.
bool TerminalIsUp();
void MarkTerminalUp(bool up);
// Registers the exit handler that gives the terminal back (once a process).
void GiveTerminalBackAtExit();

// SIGTSTP came (the flag stays set until cleared).
bool StopRequested();
void ClearStopRequest();
// SIGCONT came (the flag stays set until cleared).
bool ContinueSeen();
void ClearContinueSeen();
// Stops the process with SIGTSTP's default action until the shell continues it; the SIGCONT
// of that continuation is not flagged.
void StopUntilContinued();

}  // namespace tui
