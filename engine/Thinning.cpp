#include "engine/Propagator.h"

void TPuzzle::ThinBoard() {
    const int n = Dim;
    std::vector<bool> visited(std::size_t(n * n), false);
    int unvisited = n * n;
    TPropagator solver(*this, true);
    TCharGrid copy(std::size_t(n), std::string(std::size_t(n), ' '));
    auto restore = [&] {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                SetBoardLetter(r, c, copy[std::size_t(r)][std::size_t(c)]);
    };
    while (unvisited > 0) {
        const int r = RandomBelow(n);
        const int c = RandomBelow(n);
        if (visited[r * n + c])
            continue;
        if (BoardLetter(r, c) != ' ') {
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    copy[std::size_t(i)][std::size_t(j)] = BoardLetter(i, j);
            SetBoardLetter(r, c, ' ');
            solver.Reload();
            bool complete;
            try {
                solver.Solve();
                complete = IsComplete();
            } catch (...) {
                restore();
                throw;
            }
            restore();
            if (complete)
                SetBoardLetter(r, c, ' ');
        }
        visited[r * n + c] = true;
        --unvisited;
    }
}
