// A plain counter of full boards for the search tests, built on the rule check alone.
#pragma once

#include "engine/Puzzle.h"

#include <cstdint>
#include <string>

namespace BruteForce {

struct TCount {
    std::int64_t Count = 0;
    bool Raised = false; // some full board made the check raise the conversion error
    bool Capped = false; // stopped at the cap
};

// Every way to put the alphabet's symbols (the space left out) into the empty board cells,
// cell by cell in row order, counting the full boards on which CheckRules (true) passes. A
// partial board on which the check fails already is not extended. The board is left as it was.
TCount CountBoards(TPuzzle& puzzle, std::int64_t cap = 1000000);

// For puzzles whose every row, column, diagonal and area holds each alphabet symbol once: the
// propagation solver (TPuzzle::Solve with the line-magic rule) at every step, then a guess in
// the empty cell with the fewest symbols that pass CheckRules (true). Counts full boards up to
// the limit; the board is left as it was.
std::int64_t CountByGuessing(TPuzzle& puzzle, std::int64_t limit = 2);

// For an empty board whose alphabet has N distinct symbols and whose every area has N cells:
// the ways to split the cells into N transversals, each a cell of every row, column, area and
// (when on) diagonal that share no unit otherwise. Each full board is such a split with a
// symbol per part, so the board has N! times as many full boards.
std::int64_t CountSplits(const TPuzzle& puzzle);

} // namespace BruteForce
