// Ctrl-C and SIGTERM as a request to stop: long searches and batches poll a flag instead of
// dying.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>

// From this call on, for the rest of the run, the first SIGINT (Ctrl-C) or SIGTERM sets the
// flag instead of ending the program, so the work in hand can stop cleanly: a file being
// written is finished or removed, none is left in part. A second one ends the program at once.
// One that was held back (blocked) until now, as across the hand-over to the drawing program,
// is taken at once.
void CatchInterrupts();

bool Interrupted();
const std::atomic<bool>* InterruptFlag();
// 130 after SIGINT, 143 after SIGTERM: 128 and the signal's number, as a shell reports a
// program that the signal ended.
int InterruptedExit();
// "stopped by Ctrl-C" or "stopped by SIGTERM".
std::string InterruptText();

// A command that stopped on the request; its text says what was left undone.
class TStopped : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raises TStopped with the text when a stop was requested.
void StopIfInterrupted(const std::string& undone);
