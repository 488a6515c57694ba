// The gateway's run lock: an exclusive lock on one file that a run holds until it ends, so that
// two programs sharing a gateway directory never run at the same time.
#pragma once

#include <string_view>

#include "file.h"

namespace platform {

class RunLock {
public:
    // Locks the file (created when missing, never truncated), waiting while another process
    // holds it. False when the file cannot be opened or locked; the run then goes unlocked.
    // The lock is released when this object is destroyed or the process ends, also by a kill.
    bool acquire(std::string_view path);
    bool held() const { return file_.isOpen(); }

private:
    FileHandle file_;
};

}  // namespace platform
