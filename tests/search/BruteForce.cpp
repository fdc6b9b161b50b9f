// A plain counter of full boards: tries every symbol in every empty cell, judged by CheckRules.
#include "BruteForce.h"

#include "platform/Errors.h"

#include <bitset>
#include <vector>

namespace BruteForce {
namespace {

// Counts the full boards of a puzzle in three separate ways. CountBoards lists the empty cells and
// the distinct symbols, then walks them depth first with the rule check as judge, writing on the
// caller's board and blanking each cell on the way back. CountByGuessing works on copies, runs the
// solver before each guess and branches on the tightest cell. CountSplits places no symbols: it
// collects the transversals first, then counts the ways to tile the board with them.
struct TWalk {
    TPuzzle& puzzle;
    std::vector<int> empty;
    std::string symbols;
    std::int64_t cap;
    TCount result;

    // The check of the board as it stands: 1 passes, 0 fails, -1 raises.
    int Check() const {
        try {
            return puzzle.CheckRules(true) ? 1 : 0;
        } catch (const ConversionError&) {
            return -1;
        }
    }

    void Visit(std::size_t next) {
        if (result.Capped)
            return;
        const int n = puzzle.Dim;
        if (next == empty.size()) {
            const int verdict = Check();
            result.Raised = result.Raised || verdict < 0;
            // The count grows on a pass alone, as the && skips the increment otherwise. Once
            // capped, later calls return at once, yet the loops above still run out and blank
            // their cells.
            if (verdict == 1 && ++result.Count >= cap)
                result.Capped = true;
            return;
        }
        const int cell = empty[next];
        for (char s : symbols) {
            puzzle.SetBoardLetter(cell / n, cell % n, s);
            // Conflicts and failing pairs stay as more cells fill; a raise may not.
            if (puzzle.CheckRules(false) && Check() != 0)
                Visit(next + 1);
        }
        puzzle.SetBoardLetter(cell / n, cell % n, ' ');
    }
};

} // namespace

TCount CountBoards(TPuzzle& puzzle, std::int64_t cap) {
    TWalk walk{puzzle, {}, {}, cap, {}};
    const int n = puzzle.Dim;
    for (int cell = 0; cell < n * n; ++cell)
        if (puzzle.BoardLetter(cell / n, cell % n) == ' ')
            walk.empty.push_back(cell);
    // A repeated entry would count the same board twice: "1123" gives the symbols 1, 2 and 3.
    for (char s : puzzle.Alphabet)
        if (s != ' ' && walk.symbols.find(s) == std::string::npos)
            walk.symbols += s;
    walk.Visit(0);
    return walk.result;
}

namespace {

std::int64_t Guess(const TPuzzle& start, std::int64_t limit) {
    // The copy keeps the solver's entries and the trial symbols of this level away from the
    // caller's board.
    TPuzzle puzzle = start;
    if (!puzzle.Solve(true))
        return 0;
    if (puzzle.IsComplete())
        return puzzle.CheckRules(true) ? 1 : 0;
    const int n = puzzle.Dim;
    int best = -1;
    std::string bestSymbols;
    for (int cell = 0; cell < n * n; ++cell) {
        if (puzzle.BoardLetter(cell / n, cell % n) != ' ')
            continue;
        std::string symbols;
        for (char s : puzzle.Alphabet) {
            puzzle.SetBoardLetter(cell / n, cell % n, s);
            if (puzzle.CheckRules(true))
                symbols += s;
        }
        puzzle.SetBoardLetter(cell / n, cell % n, ' ');
        // Ties keep the earlier cell. A cell that no symbol fits wins with an empty list, so the
        // loop below adds nothing and this branch counts 0.
        if (best < 0 || symbols.size() < bestSymbols.size()) {
            best = cell;
            bestSymbols = symbols;
        }
    }
    std::int64_t count = 0;
    for (char s : bestSymbols) {
        puzzle.SetBoardLetter(best / n, best % n, s);
        // The deeper call gets what is left of the limit, so the sum cannot pass it: with limit 2
        // and one board found, the next symbol may add at most 1.
        count += Guess(puzzle, limit - count);
        if (count >= limit)
            break;
    }
    return count;
}

} // namespace

std::int64_t CountByGuessing(TPuzzle& puzzle, std::int64_t limit) {
    return Guess(puzzle, limit);
}

namespace {

using TCells = std::bitset<100>;

// A cell is numbered row * n + column, and the bitset has room for n up to 10. Entry t of
// transversals and entry t of cellsOf are the same part, as a mask and as a list.
struct TSplits {
    int n;
    std::vector<TCells> transversals;
    std::vector<std::vector<int>> cellsOf;
    std::int64_t count = 0;

    // Row by row, a cell whose column, area and diagonals are still free.
    void Collect(const TPuzzle& puzzle, int row, std::vector<int> cells, const std::string& columns,
                 const std::string& areas, bool main, bool anti) {
        if (row == n) {
            TCells set;
            for (int cell : cells)
                set.set(std::size_t(cell));
            transversals.push_back(set);
            cellsOf.push_back(cells);
            return;
        }
        for (int c = 0; c < n; ++c) {
            const char area = puzzle.Areas[std::size_t(row)][std::size_t(c)];
            const bool onMain = puzzle.Diagonals && row == c;
            const bool onAnti = puzzle.Diagonals && row + c == n - 1;
            // A part may miss a diagonal here. In a full split the n parts share the n cells of a
            // diagonal, at most one apiece, so each has exactly one.
            if (columns[std::size_t(c)] != ' ' || areas.find(area) != std::string::npos ||
                (onMain && main) || (onAnti && anti))
                continue;
            std::string usedColumns = columns;
            usedColumns[std::size_t(c)] = 'x';
            std::vector<int> more = cells;
            more.push_back(row * n + c);
            Collect(puzzle, row + 1, more, usedColumns, areas + area, main || onMain,
                    anti || onAnti);
        }
    }

    // Each split once: the part that holds the first cell with the fewest parts left.
    void Split(const std::vector<int>& alive, const TCells& covered) {
        if (int(covered.count()) == n * n) {
            ++count;
            return;
        }
        std::vector<int> through(std::size_t(n * n), 0);
        for (int t : alive)
            for (int cell : cellsOf[std::size_t(t)])
                ++through[std::size_t(cell)];
        // Some part has to cover the chosen cell, so branching on the parts through it reaches a
        // split in one order, not in n! orders (24 for n = 4). When no part is left through it,
        // the branch ends uncounted.
        int best = -1;
        for (int cell = 0; cell < n * n; ++cell)
            if (!covered[std::size_t(cell)] &&
                (best < 0 || through[std::size_t(cell)] < through[std::size_t(best)]))
                best = cell;
        for (int t : alive) {
            const TCells& part = transversals[std::size_t(t)];
            if (!part[std::size_t(best)])
                continue;
            std::vector<int> rest;
            for (int u : alive)
                if ((transversals[std::size_t(u)] & part).none())
                    rest.push_back(u);
            Split(rest, covered | part);
        }
    }
};

} // namespace

std::int64_t CountSplits(const TPuzzle& puzzle) {
    TSplits splits{puzzle.Dim, {}, {}};
    splits.Collect(puzzle, 0, {}, std::string(std::size_t(puzzle.Dim), ' '), "", false, false);
    std::vector<int> all(splits.transversals.size());
    for (std::size_t t = 0; t < all.size(); ++t)
        all[t] = int(t);
    splits.Split(all, {});
    return splits.count;
}

} // namespace BruteForce
