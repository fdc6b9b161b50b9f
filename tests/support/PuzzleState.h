// A puzzle's state as text, for the tests and fuzzers that must see any change to it.
#pragma once

#include "engine/Puzzle.h"

#include <string>

// What the puzzle holds: its file with progress (a Dim of 1 to 10 assumed), mode, buffer,
// paint colour, coloured-area choice and every board cell's letter, colours and edge marks.
// Not the view that a click or a failed check may change on the way: the selection and its
// highlight, and the alphabet bar.
std::string PuzzleContent(const TPuzzle& puzzle);

// All of it: the content, the selection and highlight, the bar's cells, the places and the
// zoom.
std::string PuzzleState(const TPuzzle& puzzle);
