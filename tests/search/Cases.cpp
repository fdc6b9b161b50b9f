// The configurations as the search tests make them, and boards that complete them.
#include "Cases.h"

#include "LiteralSolver.h"
#include "Scenarios.h"
#include "search/Solutions.h"

#include <algorithm>
#include <vector>

namespace Cases {

TPuzzle MakePuzzle(const TConfig& c, std::mt19937& random) {
    const bool digits = c.alphabet == TAlphabet::Digits ||
                        c.alphabet == TAlphabet::DigitsAndLetter ||
                        (c.lineMagic && c.alphabet != TAlphabet::Letters);
    return Configs::MakePuzzle(c, Configs::MakeAlphabet(c.alphabet, c.n, digits), FillBoard,
                               random);
}

namespace {

// Puts symbols into `count` cells in random order, each the first symbol in random order that
// keeps the rules other than line magic.
void PlaceGreedily(TPuzzle& puzzle, int count, std::mt19937& random) {
    const int n = puzzle.Dim;
    std::vector<int> cells(std::size_t(n * n));
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = int(i);
    std::shuffle(cells.begin(), cells.end(), random);
    for (int i = 0; i < count; ++i) {
        const int cell = cells[std::size_t(i)];
        std::string entries = puzzle.Alphabet;
        std::shuffle(entries.begin(), entries.end(), random);
        for (char s : entries)
            if (s != ' ' && Literal::Candidate(puzzle, cell / n, cell % n, s, false)) {
                puzzle.SetBoardLetter(cell / n, cell % n, s);
                break;
            }
    }
}

} // namespace

void FillBoard(TPuzzle& puzzle, std::mt19937& random) {
    const int n = puzzle.Dim;
    // A few random symbols, then the first full board the search finds from them; fewer
    // symbols on each try, none on the last.
    for (int seeds = n / 2; seeds >= 0; seeds -= std::max(1, n / 4)) {
        TPuzzle seeded = puzzle;
        seeded.SetLineMagic(false);
        PlaceGreedily(seeded, seeds, random);
        Search::TCountOptions options;
        options.Limit = 1;
        options.MaxNodes = 5000;
        const Search::TCountResult found = Search::CountSolutions(seeded, options);
        if (found.Count > 0) {
            SetRows(puzzle, found.FirstSolution);
            return;
        }
    }
    PlaceGreedily(puzzle, n * n, random);
}

} // namespace Cases
