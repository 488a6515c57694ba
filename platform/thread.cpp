// Starting and joining threads.
#include "platform/thread.h"

#include <csignal>

namespace platform {

// A new thread inherits its creator's signal mask, so everything is blocked just around
// pthread_create; the caller's mask returns whether or not the start succeeded.
bool startThread(pthread_t& thread, void* (*body)(void*), void* argument) {
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const bool started = pthread_create(&thread, nullptr, body, argument) == 0;
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return started;
}

void joinThread(pthread_t thread) {
    pthread_join(thread, nullptr);
}

}  // namespace platform
