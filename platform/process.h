// Child processes and the running program's own path.
#pragma once

#include <string>

namespace platform {

// The result of runProgram when the program could not be started at all.
constexpr int ProgramNotStarted = -1;

// Starts `program` (a host path) with the single argument `argument`, directly and never
// through a shell, and waits for it to end. Returns its exit status (128 + signal number when a
// signal ended it), or ProgramNotStarted when it could not be started.
[[nodiscard]] int runProgram(const std::string& program, const std::string& argument);

// The absolute path of the running executable, or "" when the system does not tell.
std::string ownExecutablePath();

}  // namespace platform
