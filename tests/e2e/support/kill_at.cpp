// A test shim, preloaded into a program under test (LD_PRELOAD): it kills the program with
// SIGKILL at a known point of its run, so that an end-to-end test can look at what such a kill
// leaves behind. KESTRUNE_KILL_AT names the point as WHEN-CALL:SUFFIX, for instance
// "after-rename:.pkt" (right after a file got a name ending in .pkt) or "before-open:orlivan.log".
// WHEN is before or after; CALL is open (open, open64, openat, openat64) or rename (rename,
// renameat, renameat2), and SUFFIX the end of the path that is opened or renamed to.
// It also makes calls fail instead, for the tests of failure paths: KESTRUNE_FAIL_RENAME=SUFFIX
// fails every rename to a path ending with SUFFIX, KESTRUNE_FAIL_UNLINK=SUFFIX every unlink of
// one, both with EACCES.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum class Call { None, Open, Rename };

struct KillPoint {
    Call call = Call::None;
    bool before = false;
    const char* suffix = "";
};

KillPoint parsePoint(const char* text) {
    KillPoint point;
    if (text == nullptr) {
        return point;
    }
    const char* colon = std::strchr(text, ':');
    if (colon == nullptr) {
        return point;
    }
    const size_t length = static_cast<size_t>(colon - text);
    const auto is = [&](const char* name) {
        return std::strlen(name) == length && std::strncmp(text, name, length) == 0;
    };
    point.before = is("before-open") || is("before-rename");
    if (is("before-open") || is("after-open")) {
        point.call = Call::Open;
    } else if (is("before-rename") || is("after-rename")) {
        point.call = Call::Rename;
    }
    point.suffix = colon + 1;
    return point;
}

const KillPoint& killPoint() {
    static const KillPoint point = parsePoint(std::getenv("KESTRUNE_KILL_AT"));
    return point;
}

bool endsWith(const char* path, const char* suffix) {
    const size_t pathLength = std::strlen(path);
    const size_t suffixLength = std::strlen(suffix);
    return pathLength >= suffixLength && std::strcmp(path + pathLength - suffixLength, suffix) == 0;
}

// Kills the program when the call on `path` is the kill point at this moment.
void killIfAt(Call call, bool before, const char* path) {
    const KillPoint& point = killPoint();
    if (point.call == call && point.before == before && path != nullptr &&
        endsWith(path, point.suffix)) {
        ::kill(::getpid(), SIGKILL);
    }
}

// True (with errno set) when the call on `path` is to fail by the variable `variable`.
bool failsBy(const char* variable, const char* path) {
    const char* suffix = std::getenv(variable);
    if (suffix == nullptr || *suffix == '\0' || path == nullptr || !endsWith(path, suffix)) {
        return false;
    }
    errno = EACCES;
    return true;
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

mode_t modeOf(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

using OpenFunction = int (*)(const char*, int, ...);
using OpenAtFunction = int (*)(int, const char*, int, ...);
using RenameAtFunction = int (*)(int, const char*, int, const char*);
using RenameAt2Function = int (*)(int, const char*, int, const char*, unsigned int);

int openVia(const char* name, const char* path, int flags, mode_t mode) {
    killIfAt(Call::Open, true, path);
    const int fd = next<OpenFunction>(name)(path, flags, mode);
    killIfAt(Call::Open, false, path);
    return fd;
}

int openAtVia(const char* name, int directory, const char* path, int flags, mode_t mode) {
    killIfAt(Call::Open, true, path);
    const int fd = next<OpenAtFunction>(name)(directory, path, flags, mode);
    killIfAt(Call::Open, false, path);
    return fd;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openVia("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openVia("open64", path, flags, mode);
}

int openat(int directory, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAtVia("openat", directory, path, flags, mode);
}

int openat64(int directory, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openAtVia("openat64", directory, path, flags, mode);
}

int unlink(const char* path) {
    if (failsBy("KESTRUNE_FAIL_UNLINK", path)) {
        return -1;
    }
    return next<decltype(&::unlink)>("unlink")(path);
}

int unlinkat(int directory, const char* path, int flags) {
    if (failsBy("KESTRUNE_FAIL_UNLINK", path)) {
        return -1;
    }
    return next<decltype(&::unlinkat)>("unlinkat")(directory, path, flags);
}

int rename(const char* from, const char* to) {
    if (failsBy("KESTRUNE_FAIL_RENAME", to)) {
        return -1;
    }
    killIfAt(Call::Rename, true, to);
    const int result = next<decltype(&::rename)>("rename")(from, to);
    killIfAt(Call::Rename, false, to);
    return result;
}

int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    if (failsBy("KESTRUNE_FAIL_RENAME", to)) {
        return -1;
    }
    killIfAt(Call::Rename, true, to);
    const int result = next<RenameAtFunction>("renameat")(fromDirectory, from, toDirectory, to);
    killIfAt(Call::Rename, false, to);
    return result;
}

int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
              unsigned int flags) {
    if (failsBy("KESTRUNE_FAIL_RENAME", to)) {
        return -1;
    }
    killIfAt(Call::Rename, true, to);
    const int result =
        next<RenameAt2Function>("renameat2")(fromDirectory, from, toDirectory, to, flags);
    killIfAt(Call::Rename, false, to);
    return result;
}

}  // extern "C"
