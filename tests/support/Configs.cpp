// Puzzles with every combination of the optional rules and odd alphabets.
#include "Configs.h"

#include "LiteralSolver.h"
#include "Scenarios.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace Configs {

std::string Describe(const TConfig& c) {
    // Both name tables are indexed by the enum value, so their order must follow TAlphabet and
    // TAreas.
    static const char* alphabets[] = {"digits",   "letters", "duplicate",
                                      "wildcard", "space",   "digits+letter"};
    static const char* areas[] = {"none", "blocks", "stripes", "scattered", "holes", "woven"};
    std::ostringstream s;
    s << "N=" << c.n << " alphabet=" << alphabets[int(c.alphabet)] << " diagonals=" << c.diagonals
      << " areas=" << areas[int(c.areas)] << " lineMagic=" << c.lineMagic;
    return s.str();
}

std::string MakeAlphabet(TAlphabet kind, int n, bool digits) {
    std::string a = digits ? Scenarios::Digits(n) : Scenarios::Letters(n);
    // Needs n of at least 1. With n = 1 the last entry is also the first, so a duplicate cannot be
    // made and the alphabet stays as it is.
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

namespace {

// Gives every area one cell of each symbol of a full board, so that board also satisfies the area
// rule. The fill works on a copy, and the puzzle's own board is not touched.
void WeaveAreas(TPuzzle& puzzle, const TFill& fill, std::mt19937& random) {
    TPuzzle full = puzzle;
    fill(full, random);
    if (!full.IsComplete()) {
        Scenarios::TileAreas(puzzle, Scenarios::TTiling::Scattered, random);
        return;
    }
    const int n = puzzle.Dim;
    // One list per possible char value; the cast below keeps a negative char from becoming a huge
    // index.
    std::vector<std::vector<int>> cellsOf(256);
    for (int cell = 0; cell < n * n; ++cell)
        cellsOf[std::uint8_t(full.BoardLetter(cell / n, cell % n))].push_back(cell);
    for (std::vector<int>& cells : cellsOf) {
        std::shuffle(cells.begin(), cells.end(), random);
        // The i-th cell of a symbol goes to area i % n. With n = 4 and four cells of a symbol,
        // each area gets one; from a fifth cell on, the count starts again at the first area.
        for (std::size_t i = 0; i < cells.size(); ++i)
            puzzle.Areas[std::size_t(cells[i] / n)][std::size_t(cells[i] % n)] =
                puzzle.Alphabet[i % std::size_t(n)];
    }
    puzzle.SetNumberPlace(true);
}

} // namespace

TPuzzle MakePuzzle(const TConfig& c, const std::string& alphabet, const TFill& fill,
                   std::mt19937& random) {
    TPuzzle puzzle = Scenarios::MakePuzzle(alphabet);
    // Set before the weaving, so that the full board the areas are cut from obeys the diagonals
    // too. Line magic comes later and does not limit that fill.
    puzzle.SetDiagonals(c.diagonals);
    if (c.areas == TAreas::Woven)
        WeaveAreas(puzzle, fill, random);
    else if (c.areas != TAreas::None)
        Scenarios::TileAreas(puzzle, Scenarios::TTiling(int(c.areas) - 1), random);
    if (c.lineMagic) {
        puzzle.SetLineMagic(true);
        // A sum from 0 to 18.
        puzzle.SetMagicSum(std::int32_t(random() % 19));
        Scenarios::RandomLinks(puzzle, random);
    }
    return puzzle;
}

// `count` must not exceed n * n. A cell where no entry passes stays empty, so fewer than `count`
// symbols may end up on the board.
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
                // Candidate has emptied the cell again, so the accepted symbol must be put back.
                puzzle.SetBoardLetter(cell / n, cell % n, s);
                break;
            }
    }
}

} // namespace Configs
