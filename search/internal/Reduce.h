// Removing givens from a full board while the puzzle stays unique, or solvable by propagation.
#pragma once

#include "search/Generator.h"
#include "search/internal/Random.h"
#include "search/internal/Reasoner.h"

#include <atomic>
#include <string>

namespace Search {

enum class TReduceEnd { Done, Restart, Cancelled };

// Visits the groups of cells that the symmetry maps onto each other, in random order, and
// empties each group when the puzzle stays unique (Any) or completed by propagation (Logic).
// Removing givens never makes a puzzle unique again nor lets propagation go further, so every
// group kept is needed in the end. Propagation here is the solver's (singles); uniqueness is
// the complete search's, and a search that runs past its node budget asks for a restart.
// `board` starts as the solution and ends as the givens.
TReduceEnd Reduce(const TModel& model, const std::string& solution, TSymmetry symmetry,
                  TDifficulty difficulty, TRandom& random, const std::atomic<bool>* cancel,
                  std::string& board);

} // namespace Search
