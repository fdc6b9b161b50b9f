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

void FillBoard(TPuzzle& puzzle, std::mt19937& random) {
    const int n = puzzle.Dim;
    // A few random symbols, then the first full board the search finds from them; fewer
    // symbols on each try, none on the last.
    for (int seeds = n / 2; seeds >= 0; seeds -= std::max(1, n / 4)) {
        TPuzzle seeded = puzzle;
        seeded.SetLineMagic(false);
        Configs::PlaceGreedily(seeded, seeds, random);
        Search::TCountOptions options;
        options.Limit = 1;
        options.MaxNodes = 5000;
        const Search::TCountResult found = Search::CountSolutions(seeded, options);
        if (found.Count > 0) {
            SetRows(puzzle, found.FirstSolution);
            return;
        }
    }
    Configs::PlaceGreedily(puzzle, n * n, random);
}

} // namespace Cases
