// The generation: new symbols from random fills in the positions of the filled cells.
// Literal form: Literal::GenerateFromPattern in tests/support/LiteralSolver.cpp.
#include "engine/Propagator.h"

namespace {

constexpr int maxRetries = 100;

} // namespace

void TPuzzle::GenerateFromPattern() {
    const int n = Dim;
    std::vector<bool> pattern(std::size_t(n * n));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            pattern[r * n + c] = BoardLetter(r, c) != ' ';
    auto clearOutside = [&] {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (!pattern[r * n + c])
                    SetBoardLetter(r, c, ' ');
    };

    TPropagator solver(*this, true);
    for (int retries = 0;;) {
        RandomFill();
        clearOutside();
        solver.Reload();
        solver.Solve();
        if (IsComplete() || ++retries > maxRetries)
            break;
    }
    clearOutside();
    DrawFields();
}
