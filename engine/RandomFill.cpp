// The random fill, and the generator's seeding and draws that the fill, the thinning and the
// generation share. Literal form: Literal::RandomFill in tests/support/LiteralSolver.cpp.
#include "engine/Propagator.h"
#include "engine/RandomNumbers.h"
#include "platform/Clock.h"

namespace {

constexpr int maxAttempts = 5000;

int CountBits(std::uint32_t mask) {
    return __builtin_popcount(mask);
}

// The alphabet entry of the pass with index f among the entries in the mask, lowest first.
int NthBit(std::uint32_t mask, int f) {
    for (int k = 0;; ++k)
        if ((mask >> k & 1U) != 0 && f-- == 0)
            return k;
}

} // namespace

void TPuzzle::SeedFromClock() {
    RandomNumbers::Seed(CalendarSeconds());
}

// Callers pass a count of cells or symbols; a count of 0 (or, defensively, below 0) has
// nothing to choose from and so draws nothing.
int TPuzzle::RandomBelow(int n) {
    if (n <= 0)
        return 0;
    return int(RandomNumbers::Draw() % std::uint32_t(n));
}

void TPuzzle::RandomFill() {
    SeedFromClock();
    const int n = Dim;
    const TCharGrid before = BoardLetters();
    const TCharGrid empty(std::size_t(n), std::string(std::size_t(n), ' '));

    // The fill's checks leave the line-magic rule out and so raise nothing; only the closing
    // candidate tints can.
    TPropagator solver(*this, false);
    TCandidateIndex& index = solver.Index();
    bool filled = false;
    for (int attempt = 0; attempt < maxAttempts && !filled; ++attempt) {
        SetBoardLetters(empty);
        solver.Reload();
        for (int step = 1;; ++step) {
            // The first N x N / 4 steps place at random only.
            if (step > n * n / 4)
                solver.Solve();
            DrawFields();

            if (index.EmptyCells() == 0) {
                filled = true;
                break;
            }

            // The empty cell with the drawn index, counting in row order.
            int cell = -1;
            for (int skip = RandomBelow(index.EmptyCells()); skip >= 0; --skip)
                while (index.Letter(++cell) != ' ') {
                }

            const std::uint32_t passes = index.Candidates(cell);
            if (passes == 0) {
                // A dead end: the trials leave the last entry in the cell.
                index.Set(cell, index.Entry(n - 1));
                break;
            }
            const char symbol = index.Entry(NthBit(passes, RandomBelow(CountBits(passes))));
            index.Set(cell, symbol);
            // An entry that is the space would leave the board as it was; the attempt ends
            // like a dead end.
            if (symbol == ' ')
                break;
        }
    }
    if (!filled)
        SetBoardLetters(before);
    ShowCandidates();
}
