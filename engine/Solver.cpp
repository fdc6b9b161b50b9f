// The solver operations of the puzzle, each run by the propagator.
#include "engine/Propagator.h"

bool TPuzzle::Solve(bool withLineMagic) {
    return TPropagator(*this, withLineMagic).Solve();
}

int TPuzzle::PropagateRowsColumns(bool withLineMagic) {
    return TPropagator(*this, withLineMagic).RowsColumns();
}

int TPuzzle::PropagateDiagonals(bool withLineMagic) {
    return TPropagator(*this, withLineMagic).Diagonals();
}

int TPuzzle::PropagateAreas(bool withLineMagic) {
    return TPropagator(*this, withLineMagic).Areas();
}
