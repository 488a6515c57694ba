// Starting a child program without a shell.
#include "platform/process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

// Runs a child with this program's environment and blocks until it ends, folding its end into one
// int; the running executable's path comes from /proc.
extern char** environ;

namespace platform {

int runProgram(const std::string& program, const std::string& argument) {
    std::string programCopy = program;
    std::string argumentCopy = argument;
    char* argv[] = {programCopy.data(), argumentCopy.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return ProgramNotStarted;
    }
    int status = 0;
    // A signal handler may interrupt the wait, so EINTR waits again for the same child.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return ProgramNotStarted;
        }
    }
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    // Signal 9 gives 137.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : ProgramNotStarted;
}

std::string ownExecutablePath() {
    std::string path(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // readlink cuts silently, so a completely filled buffer may hold only part of the path and
    // counts as failure.
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return path;
}

}  // namespace platform
