// TPropagator: the fast form of the propagation solver.
#pragma once

#include "engine/CandidateIndex.h"

#include <array>
#include <cstdint>

// The propagation solver's sweeps over a candidate index: the same visits, counts, placements
// and codes as the sweeps that try every entry with the full rule check, at a fraction of the
// cost. The board changes only through the index. Literal form: Literal::Solve and the
// Literal::Propagate sweeps in tests/support/LiteralSolver.cpp.
class TPropagator {
  public:
    TPropagator(TPuzzle& puzzle, bool withLineMagic);

    // Reads the board again after a change made outside the propagator.
    void Reload() { index_.Rebuild(); }
    TCandidateIndex& Index() { return index_; }

    bool Solve();
    int RowsColumns();
    int Diagonals();
    int Areas();

  private:
    // Hidden singles in one unit of the index's table. False on a contradiction; sets `placed`
    // when a symbol other than the space went on the board.
    bool CountUnit(int unit, bool& placed);
    void Place(int cell, int k, bool& placed);

    TCandidateIndex index_;
    int n_;
    bool diagonals_;
    bool numberPlace_;
};
