// What the fuzz harnesses require of the puzzle after every step; a failed requirement aborts,
// which libFuzzer reports as a finding with the input that led to it.
#pragma once

#include "engine/Puzzle.h"
#include "platform/Errors.h"

// Aborts with the reason when the condition does not hold.
void Require(bool condition, const char* reason);

// Every grid, the alphabet, the board and the bar are of the puzzle's dimension (1 to 10), the
// selection lies on the board and the mode is one of the four.
void RequireWithinDimension(const TPuzzle& puzzle);

// What the puzzle writes, with its progress, reads back over `start` (a copy of it), and what
// was read writes the same again. Returns the puzzle read.
TPuzzle RequireReadsBack(const TPuzzle& puzzle, const TPuzzle& start);

// The error's message never grows with its input: a quoted text is cut short.
void RequireBoundedMessage(const PlatformError& error);
