// A plain counter of full boards: tries every symbol in every empty cell, judged by CheckRules.
#include "BruteForce.h"

#include "platform/Errors.h"

#include <vector>

namespace BruteForce {
namespace {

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
    for (char s : puzzle.Alphabet)
        if (s != ' ' && walk.symbols.find(s) == std::string::npos)
            walk.symbols += s;
    walk.Visit(0);
    return walk.result;
}

namespace {

std::int64_t Guess(const TPuzzle& start, std::int64_t limit) {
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
        if (best < 0 || symbols.size() < bestSymbols.size()) {
            best = cell;
            bestSymbols = symbols;
        }
    }
    std::int64_t count = 0;
    for (char s : bestSymbols) {
        puzzle.SetBoardLetter(best / n, best % n, s);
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

} // namespace BruteForce
