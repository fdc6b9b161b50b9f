// Standard output whose failed writes are noticed: a full disk or /dev/full is an error, not a
// silent loss.
#pragma once

#include <string>

// From this call on, std::cout writes through a buffer that keeps the error of the first write
// that fails and drops what follows it.
void CheckStandardOutput();

// Flushes standard output and gives the system's reason when any write to it failed (empty when
// all went out).
std::string StandardOutputError();

// The bytes that reached standard output so far, and whether a write to it failed: a stream
// that goes on for long stops at its first failed write and counts only what went out.
unsigned long long StandardOutputBytes();
bool StandardOutputFailed();
