// Threads of the program's own: started with every signal blocked, so that signals reach the
// program's first thread as they did before it had others, and started without exceptions, so
// that a system that has no thread to give makes the caller do the work itself.
#pragma once

#include <pthread.h>

namespace platform {

// Starts a thread that runs body(argument); false when no thread can be started.
[[nodiscard]] bool startThread(pthread_t& thread, void* (*body)(void*), void* argument);

// Waits for a thread that startThread started to end.
void joinThread(pthread_t thread);

}  // namespace platform
