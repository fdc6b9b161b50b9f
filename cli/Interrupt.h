// Ctrl-C as a request to stop: long searches and batches poll a flag instead of dying.
#pragma once

#include <atomic>

// While it lives, SIGINT (Ctrl-C) and SIGTERM set the flag instead of ending the program, so
// the work in hand can stop cleanly: files being written are finished, none is left in part.
// A second Ctrl-C ends the program at once.
class TInterrupt {
  public:
    TInterrupt();
    ~TInterrupt();
    TInterrupt(const TInterrupt&) = delete;
    TInterrupt& operator=(const TInterrupt&) = delete;

    const std::atomic<bool>* Flag() const;
    bool Requested() const { return Flag()->load(); }
};
