// The thinning: symbols removed in random order while the solver still completes the board.
// Literal form: Literal::ThinBoard in tests/support/LiteralSolver.cpp.
#include "engine/Propagator.h"

// Gives each cell one turn in random order, drawing again when a visited one comes up, and empties
// it only if propagation alone then completes the board.
void TPuzzle::ThinBoard() {
    const int n = Dim;
    std::vector<bool> visited(std::size_t(n * n), false);
    int unvisited = n * n;
    TPropagator solver(*this, true);
    TCharGrid copy;
    while (unvisited > 0) {
        const int r = RandomBelow(n);
        const int c = RandomBelow(n);
        if (visited[r * n + c])
            continue;
        if (BoardLetter(r, c) != ' ') {
            // Solve leaves its placements on the board even when it fails, so the trial needs a
            // whole copy to go back to, on an exception too.
            copy = BoardLetters();
            SetBoardLetter(r, c, ' ');
            solver.Reload();
            bool complete;
            try {
                solver.Solve();
                complete = IsComplete();
            } catch (...) {
                SetBoardLetters(copy);
                throw;
            }
            SetBoardLetters(copy);
            if (complete)
                SetBoardLetter(r, c, ' ');
        }
        visited[r * n + c] = true;
        --unvisited;
    }
}
