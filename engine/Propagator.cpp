// The propagation solver's sweeps over the candidate index.
#include "engine/Propagator.h"

#include <array>

namespace {

int LowestBit(std::uint32_t mask) {
    return __builtin_ctz(mask);
}

} // namespace

TPropagator::TPropagator(TPuzzle& puzzle, bool withLineMagic)
    : index_(puzzle, withLineMagic), n_(puzzle.Dim), diagonals_(puzzle.Diagonals),
      numberPlace_(puzzle.NumberPlace) {}

bool TPropagator::Solve() {
    for (;;) {
        const int rowsColumns = RowsColumns();
        if (rowsColumns == 0)
            return false;
        const int diagonals = Diagonals();
        if (diagonals == 0)
            return false;
        const int areas = Areas();
        if (areas == 0)
            return false;
        if (rowsColumns == 1 && diagonals == 1 && areas == 1)
            return true;
    }
}

void TPropagator::Place(int cell, int k, bool& placed) {
    const char symbol = index_.Entry(k);
    index_.Set(cell, symbol);
    // An entry that is the space changes nothing; counting it would keep Solve going forever.
    if (symbol != ' ')
        placed = true;
}

int TPropagator::RowsColumns() {
    bool placed = false;
    for (int cell = 0; cell < n_ * n_; ++cell) {
        if (index_.Letter(cell) != ' ')
            continue;
        const TCandidateIndex::TMask mask = index_.Candidates(cell);
        if (mask == 0)
            return 0;
        if ((mask & (mask - 1)) == 0)
            Place(cell, LowestBit(mask), placed);
    }
    // The table's first N units are the rows, the next N the columns.
    for (int u = 0; u < 2 * n_; ++u)
        if (!CountUnit(u, placed))
            return 0;
    return placed ? 2 : 1;
}

int TPropagator::Diagonals() {
    if (!diagonals_)
        return 1;
    bool placed = false;
    const int first = index_.Units().FirstDiagonal();
    if (!CountUnit(first, placed) || !CountUnit(first + 1, placed))
        return 0;
    return placed ? 2 : 1;
}

int TPropagator::Areas() {
    if (!numberPlace_)
        return 1;
    bool placed = false;
    // Entries that repeat a letter name the same area and count it again.
    for (int a = 0; a < n_; ++a)
        if (!CountUnit(index_.Units().AreaOfEntry(a), placed))
            return 0;
    return placed ? 2 : 1;
}

bool TPropagator::CountUnit(int u, bool& placed) {
    const TCellRange unit = index_.Units().Cells(u);
    using TMask = TCandidateIndex::TMask;
    // Entries with at least one place, and with two or more; the masks stay as they are while
    // symbols go in, so of two entries with the same single cell the lower one takes it.
    std::array<TMask, maxCells> masks;
    TMask once = 0;
    TMask twice = 0;
    TMask inEmpty = 0;
    const std::size_t size = std::size_t(unit.size());
    for (std::size_t i = 0; i < size; ++i) {
        const int cell = unit[int(i)];
        const char letter = index_.Letter(cell);
        const TMask mask = letter == ' ' ? index_.Candidates(cell) : index_.EntriesOf(letter);
        masks[i] = mask;
        twice |= once & mask;
        once |= mask;
        if (letter == ' ')
            inEmpty |= mask;
    }
    const TMask missing = ((TMask(1) << n_) - 1) & ~once;
    // Only an entry whose one place is an empty cell can go in.
    TMask singles = once & ~twice & inEmpty;
    // The entries are taken in order, so those after the first entry without a place never go
    // in: the sweep ends there.
    if (missing != 0)
        singles &= (missing & (~missing + 1)) - 1;
    if (singles != 0) {
        std::array<int, 32> place{};
        for (std::size_t i = 0; i < size; ++i)
            for (TMask hits = masks[i] & singles; hits != 0; hits &= hits - 1)
                place[std::size_t(LowestBit(hits))] = unit[int(i)];
        for (TMask left = singles; left != 0; left &= left - 1) {
            const int k = LowestBit(left);
            const int cell = place[std::size_t(k)];
            if (index_.Letter(cell) == ' ')
                Place(cell, k, placed);
        }
    }
    return missing == 0;
}
