// The literal forms of the solver, the random fill, the thinning and the generation.
#include "LiteralSolver.h"

#include <utility>
#include <vector>

namespace Literal {
namespace {

using TCells = std::vector<std::pair<int, int>>;

char Entry(const TPuzzle& puzzle, int k) {
    return puzzle.Alphabet[std::size_t(k)];
}

// Hidden singles in one unit. False on a contradiction.
bool CountUnit(TPuzzle& puzzle, const TCells& cells, bool withLineMagic, bool& placed) {
    const int n = puzzle.Dim;
    std::vector<int> counter(std::size_t(n), 0);
    std::vector<std::pair<int, int>> lastPlace(std::size_t(n), {0, 0});
    for (const auto& [r, c] : cells) {
        const char letter = puzzle.BoardLetter(r, c);
        for (int k = 0; k < n; ++k) {
            // An empty cell counts for every symbol that passes there, a filled one only for the
            // symbol it holds.
            const bool counts = letter == ' '
                                    ? Candidate(puzzle, r, c, Entry(puzzle, k), withLineMagic)
                                    : Entry(puzzle, k) == letter;
            if (counts) {
                ++counter[std::size_t(k)];
                lastPlace[std::size_t(k)] = {r, c};
            }
        }
    }
    // The counts are not renewed while symbols are placed. If two symbols have the same cell as
    // their only place, the first takes it and the second finds it filled. Placements made before
    // a contradiction stay on the board.
    for (int k = 0; k < n; ++k) {
        if (counter[std::size_t(k)] == 0)
            return false;
        const auto [r, c] = lastPlace[std::size_t(k)];
        if (counter[std::size_t(k)] == 1 && puzzle.BoardLetter(r, c) == ' ') {
            puzzle.SetBoardLetter(r, c, Entry(puzzle, k));
            // Writing the space leaves the cell empty; reporting it as progress would keep Solve
            // looping forever.
            if (Entry(puzzle, k) != ' ')
                placed = true;
        }
    }
    return true;
}

} // namespace

bool Candidate(TPuzzle& puzzle, int row, int col, char symbol, bool withLineMagic) {
    // The cell must be empty on entry, because the space and not its former content is written
    // back. The check covers the whole board, so a conflict elsewhere refuses every symbol here.
    puzzle.SetBoardLetter(row, col, symbol);
    bool passes;
    try {
        passes = puzzle.CheckRules(withLineMagic);
    } catch (...) {
        puzzle.SetBoardLetter(row, col, ' ');
        throw;
    }
    puzzle.SetBoardLetter(row, col, ' ');
    return passes;
}

// Repeats the three passes until a round places nothing. Each further round needs a new symbol in
// an empty cell, so the loop ends. True means no contradiction was met, not that the board is
// full; on false the symbols placed so far remain.
bool Solve(TPuzzle& puzzle, bool withLineMagic) {
    for (;;) {
        const int rowsColumns = PropagateRowsColumns(puzzle, withLineMagic);
        if (rowsColumns == 0)
            return false;
        const int diagonals = PropagateDiagonals(puzzle, withLineMagic);
        if (diagonals == 0)
            return false;
        const int areas = PropagateAreas(puzzle, withLineMagic);
        if (areas == 0)
            return false;
        if (rowsColumns == 1 && diagonals == 1 && areas == 1)
            return true;
    }
}

// First fills cells with a single candidate, then looks for symbols with a single place in each
// row and column. Returns 0 on a contradiction, 2 if a symbol was placed, otherwise 1.
int PropagateRowsColumns(TPuzzle& puzzle, bool withLineMagic) {
    const int n = puzzle.Dim;
    bool placed = false;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            if (puzzle.BoardLetter(r, c) != ' ')
                continue;
            int count = 0;
            int last = 0;
            for (int k = 0; k < n; ++k)
                if (Candidate(puzzle, r, c, Entry(puzzle, k), withLineMagic)) {
                    ++count;
                    last = k;
                }
            if (count == 0)
                return 0;
            if (count == 1) {
                // Placed at once, so later cells of the same scan see it. In 1-- / -2- / --- cell
                // (0,1) takes 3, which leaves only 2 for (0,2).
                puzzle.SetBoardLetter(r, c, Entry(puzzle, last));
                if (Entry(puzzle, last) != ' ')
                    placed = true;
            }
        }
    for (int r = 0; r < n; ++r) {
        TCells row;
        for (int c = 0; c < n; ++c)
            row.emplace_back(r, c);
        if (!CountUnit(puzzle, row, withLineMagic, placed))
            return 0;
    }
    for (int c = 0; c < n; ++c) {
        TCells column;
        for (int r = 0; r < n; ++r)
            column.emplace_back(r, c);
        if (!CountUnit(puzzle, column, withLineMagic, placed))
            return 0;
    }
    return placed ? 2 : 1;
}

int PropagateDiagonals(TPuzzle& puzzle, bool withLineMagic) {
    if (!puzzle.Diagonals)
        return 1;
    const int n = puzzle.Dim;
    bool placed = false;
    TCells main;
    TCells anti;
    for (int i = 0; i < n; ++i) {
        main.emplace_back(i, i);
        // For n = 4 these are (0,3), (1,2), (2,1) and (3,0).
        anti.emplace_back(i, n - 1 - i);
    }
    // The main diagonal goes first and its placements count for the other one; if it fails, the
    // other is not looked at.
    if (!CountUnit(puzzle, main, withLineMagic, placed) ||
        !CountUnit(puzzle, anti, withLineMagic, placed))
        return 0;
    return placed ? 2 : 1;
}

int PropagateAreas(TPuzzle& puzzle, bool withLineMagic) {
    if (!puzzle.NumberPlace)
        return 1;
    const int n = puzzle.Dim;
    bool placed = false;
    for (int a = 0; a < n; ++a) {
        // An area is every cell marked with this entry, adjacent or not. If there is none,
        // CountUnit finds no place for any symbol and reports a contradiction.
        TCells area;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (puzzle.Areas[std::size_t(r)][std::size_t(c)] == Entry(puzzle, a))
                    area.emplace_back(r, c);
        if (!CountUnit(puzzle, area, withLineMagic, placed))
            return 0;
    }
    return placed ? 2 : 1;
}

void RandomFill(TPuzzle& puzzle) {
    // Seeded once per fill and not per attempt, so attempts draw different numbers while two fills
    // in the same second give the same board.
    puzzle.SeedFromClock();
    const int n = puzzle.Dim;
    const TCharGrid before = puzzle.BoardLetters();
    const TCharGrid empty(std::size_t(n), std::string(std::size_t(n), ' '));
    bool filled = false;
    for (int attempt = 1; attempt <= 5000 && !filled; ++attempt) {
        puzzle.SetBoardLetters(empty);
        int step = 0;
        for (;;) {
            ++step;
            // The first n * n / 4 steps only draw: for n = 4 the solver joins at step 5. For n = 1
            // the limit is 0, so it fills the cell before anything is drawn.
            if (step > n * n / 4)
                Solve(puzzle, false);
            puzzle.DrawFields();

            int full = 0;
            for (int r = 0; r < n; ++r)
                for (int c = 0; c < n; ++c)
                    if (puzzle.BoardLetter(r, c) != ' ')
                        ++full;
            if (full == n * n) {
                filled = true;
                break;
            }

            // At least one cell is empty here, so the bound is positive. With 5 of 16 cells full,
            // d runs from 0 to 10 and picks the d-th empty cell in row order.
            const int d = puzzle.RandomBelow(n * n - full);
            int row = -1;
            int col = -1;
            int index = 0;
            for (int r = 0; r < n && row < 0; ++r)
                for (int c = 0; c < n; ++c)
                    if (puzzle.BoardLetter(r, c) == ' ' && index++ == d) {
                        row = r;
                        col = c;
                        break;
                    }

            int passes = 0;
            for (int k = 0; k < n; ++k) {
                puzzle.SetBoardLetter(row, col, Entry(puzzle, k));
                if (puzzle.CheckRules(false))
                    ++passes;
            }
            if (passes == 0)
                break; // a dead end; the cell keeps the last entry tried

            // Drawn even when a single entry passes, since skipping it would change every later
            // draw.
            const int f = puzzle.RandomBelow(passes);
            int pass = 0;
            int chosen = 0;
            // Checks the entries again to find the one numbered f among those that pass: if 1, 3
            // and 4 pass and f is 1, the choice is 3.
            for (int k = 0; k < n; ++k) {
                puzzle.SetBoardLetter(row, col, Entry(puzzle, k));
                if (puzzle.CheckRules(false) && pass++ == f)
                    chosen = k;
            }
            puzzle.SetBoardLetter(row, col, Entry(puzzle, chosen));
            if (Entry(puzzle, chosen) == ' ')
                break; // a chosen space ends the attempt like a dead end
        }
    }
    if (!filled)
        puzzle.SetBoardLetters(before);
    puzzle.ShowCandidates();
}

// Visits the cells in random order and removes each symbol without which the solver still
// completes the board. A cell is judged once, against what is left at that moment.
void ThinBoard(TPuzzle& puzzle) {
    const int n = puzzle.Dim;
    std::vector<std::vector<bool>> visited(std::size_t(n),
                                           std::vector<bool>(std::size_t(n), false));
    auto allVisited = [&] {
        for (const auto& row : visited)
            for (bool v : row)
                if (!v)
                    return false;
        return true;
    };
    while (!allVisited()) {
        const int r = puzzle.RandomBelow(n);
        const int c = puzzle.RandomBelow(n);
        // A repeated cell is skipped, but its two draws are used up.
        if (visited[std::size_t(r)][std::size_t(c)])
            continue;
        if (puzzle.BoardLetter(r, c) != ' ') {
            // Solve fills the board it works on, so the copy is needed after every outcome,
            // including an exception.
            const TCharGrid copy = puzzle.BoardLetters();
            puzzle.SetBoardLetter(r, c, ' ');
            bool complete;
            try {
                Solve(puzzle, true);
                complete = puzzle.IsComplete();
            } catch (...) {
                puzzle.SetBoardLetters(copy);
                throw;
            }
            puzzle.SetBoardLetters(copy);
            if (complete)
                puzzle.SetBoardLetter(r, c, ' ');
        }
        visited[std::size_t(r)][std::size_t(c)] = true;
    }
}

// Only the positions of the filled cells matter; their symbols are replaced by those of a random
// fill.
void GenerateFromPattern(TPuzzle& puzzle) {
    const int n = puzzle.Dim;
    std::vector<std::vector<bool>> pattern(std::size_t(n),
                                           std::vector<bool>(std::size_t(n), false));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            pattern[std::size_t(r)][std::size_t(c)] = puzzle.BoardLetter(r, c) != ' ';
    auto clearOutside = [&] {
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (!pattern[std::size_t(r)][std::size_t(c)])
                    puzzle.SetBoardLetter(r, c, ' ');
    };
    int tries = 0;
    for (;;) {
        RandomFill(puzzle);
        // Leaves only the pattern cells of the fill as givens, so that Solve shows whether they
        // determine the rest.
        clearOutside();
        Solve(puzzle, true);
        if (puzzle.IsComplete())
            break;
        ++tries;
        // The count is checked after a failed try, so 101 fills run before giving up.
        if (tries > 100)
            break;
    }
    // Solve has filled cells outside the pattern; they are emptied again whether or not a try
    // succeeded.
    clearOutside();
    puzzle.DrawFields();
}

} // namespace Literal
