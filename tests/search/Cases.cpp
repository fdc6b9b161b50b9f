// Puzzles with every combination of the optional rules and odd alphabets.
#include "Cases.h"

#include "LiteralSolver.h"
#include "Scenarios.h"
#include "search/Solutions.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Cases {

std::string Describe(const TConfig& c) {
    static const char* alphabets[] = {"digits",   "letters", "duplicate",
                                      "wildcard", "space",   "digits+letter"};
    static const char* areas[] = {"none", "blocks", "stripes", "scattered", "holes", "woven"};
    std::ostringstream s;
    s << "N=" << c.n << " alphabet=" << alphabets[int(c.alphabet)] << " diagonals=" << c.diagonals
      << " areas=" << areas[int(c.areas)] << " lineMagic=" << c.lineMagic;
    return s.str();
}

namespace {

std::string MakeAlphabet(TAlphabet kind, int n, bool lineMagic) {
    const bool digits = kind == TAlphabet::Digits || kind == TAlphabet::DigitsAndLetter ||
                        (lineMagic && kind != TAlphabet::Letters);
    std::string a = digits ? Scenarios::Digits(n) : Scenarios::Letters(n);
    const std::size_t last = std::size_t(n - 1);
    switch (kind) {
    case TAlphabet::Duplicate:
        if (n > 1)
            a[last] = a[0];
        break;
    case TAlphabet::Wildcard:
        a[last] = '*';
        break;
    case TAlphabet::Space:
        a[last] = ' ';
        break;
    case TAlphabet::DigitsAndLetter:
        a[std::size_t(n / 2)] = 'X';
        break;
    default:
        break;
    }
    return a;
}

// Areas cut from a full board of the puzzle without areas: the cells of each symbol are dealt
// out to the areas in random order, one to each.
void WeaveAreas(TPuzzle& puzzle, std::mt19937& random) {
    TPuzzle full = puzzle;
    FillBoard(full, random);
    if (!full.IsComplete()) {
        Scenarios::TileAreas(puzzle, Scenarios::TTiling::Scattered, random);
        return;
    }
    const int n = puzzle.Dim;
    std::vector<std::vector<int>> cellsOf(256);
    for (int cell = 0; cell < n * n; ++cell)
        cellsOf[std::uint8_t(full.BoardLetter(cell / n, cell % n))].push_back(cell);
    for (std::vector<int>& cells : cellsOf) {
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::size_t i = 0; i < cells.size(); ++i)
            puzzle.Areas[std::size_t(cells[i] / n)][std::size_t(cells[i] % n)] =
                puzzle.Alphabet[i % std::size_t(n)];
    }
    puzzle.SetNumberPlace(true);
}

} // namespace

TPuzzle MakePuzzle(const TConfig& c, std::mt19937& random) {
    TPuzzle puzzle = Scenarios::MakePuzzle(MakeAlphabet(c.alphabet, c.n, c.lineMagic));
    puzzle.SetDiagonals(c.diagonals);
    if (c.areas == TAreas::Woven)
        WeaveAreas(puzzle, random);
    else if (c.areas != TAreas::None)
        Scenarios::TileAreas(puzzle, Scenarios::TTiling(int(c.areas) - 1), random);
    if (c.lineMagic) {
        puzzle.SetLineMagic(true);
        puzzle.SetMagicSum(std::int32_t(random() % 19));
        Scenarios::RandomLinks(puzzle, random);
    }
    return puzzle;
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
