// The game ids of sgt-solo (Debian's sgt-puzzles) for Number Place with rectangular blocks, as
// puzzle records: the grading tests and benchmarks compare levels with that program's.
#pragma once

#include "rules/PuzzleRecord.h"

#include <string>

// Reads an id such as "3x3:a9_8j6_1..." or "3x3x:..." (with both diagonals): "CxR" makes a board
// of N = C x R with blocks of C rows by R columns and the digits 1 to N; after the colon the
// cells row by row, a digit for a given, a letter for a run of 1 ('a') to 26 ('z') empty
// cells, and '_' between two givens. False with the reason for anything else (jigsaw and
// killer ids, N above 9).
bool RecordFromSgtId(const std::string& id, TPuzzleRecord& record, std::string& why);
