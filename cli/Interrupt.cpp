// The Ctrl-C flag and its signal handler.
#include "cli/Interrupt.h"

#include <csignal>

namespace {

std::atomic<bool> requested{false};

extern "C" void OnSignal(int signal) {
    if (requested.exchange(true)) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
    }
}

} // namespace

TInterrupt::TInterrupt() {
    static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set in a signal handler");
    requested = false;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}

TInterrupt::~TInterrupt() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

const std::atomic<bool>* TInterrupt::Flag() const {
    return &requested;
}
