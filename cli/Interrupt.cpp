// The stop flag and its signal handler.
#include "cli/Interrupt.h"

#include <csignal>

#include <pthread.h>

namespace {

// Turns the first stop signal into a flag that the rest of the program polls, and remembers which
// signal it was for the exit code and message.
std::atomic<bool> requested{false};
std::atomic<int> caught{0};

extern "C" void OnSignal(int signal) {
    // exchange sets the flag and tells whether it was already set, so a second signal gets the
    // default action and ends the program.
    if (requested.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    caught = signal;
}

} // namespace

void CatchInterrupts() {
    static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free,
                  "the flag is set in a signal handler");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // A stop held back while vtx handed its command line over to the drawing program comes now.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &stops, nullptr);
}

bool Interrupted() {
    return requested.load();
}

const std::atomic<bool>* InterruptFlag() {
    return &requested;
}

int InterruptedExit() {
    return 128 + (caught.load() == SIGTERM ? SIGTERM : SIGINT);
}

std::string InterruptText() {
    return caught.load() == SIGTERM ? "stopped by SIGTERM" : "stopped by Ctrl-C";
}

void StopIfInterrupted(const std::string& undone) {
    if (Interrupted())
        throw TStopped(undone);
}
