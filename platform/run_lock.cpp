// The run lock through flock, which the system drops with the last descriptor of the file.
#include "run_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <string>

#include "path.h"

namespace platform {

bool RunLock::acquire(std::string_view path) {
    file_.close();
    const std::string host = resolvePath(path);
    FileHandle file(::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    if (!file.isOpen()) {
        return false;
    }
    int result;
    do {
        result = ::flock(file.fd(), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        return false;
    }
    file_ = std::move(file);
    return true;
}

}  // namespace platform
