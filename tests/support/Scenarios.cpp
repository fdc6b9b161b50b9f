// Puzzles for the solver and generator tests and benchmarks.
#include "Scenarios.h"

#include "rules/LinkCodes.h"

#include <algorithm>
#include <numeric>

namespace Scenarios {
namespace {

// Block height and width with h x w = n, as square as possible.
std::pair<int, int> BlockShape(int n) {
    // The last divisor whose square is not above n wins, so h is never larger than w: 6 gives 2 x
    // 3, 10 gives 2 x 5, and a prime such as 7 gives 1 x 7.
    int h = 1;
    for (int d = 1; d * d <= n; ++d)
        if (n % d == 0)
            h = d;
    return {h, n / h};
}

} // namespace

TPuzzle MakePuzzle(const std::string& alphabet) {
    TPuzzle puzzle;
    puzzle.NewEmpty(int(alphabet.size()));
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        puzzle.SetAlphabetSymbol(int(i), alphabet[i]);
    puzzle.SetMode(modeEdit);
    return puzzle;
}

std::string Digits(int n) {
    // Ten symbols need the 0 as well, and it then comes first. Above 10 the result still has ten
    // characters.
    return n < 10 ? std::string("123456789").substr(0, std::size_t(n)) : "0123456789";
}

std::string Letters(int n) {
    return std::string("ABCDEFGHIJ").substr(0, std::size_t(n));
}

void TileAreas(TPuzzle& puzzle, TTiling tiling, std::mt19937& random) {
    const int n = puzzle.Dim;
    const auto [h, w] = BlockShape(n);
    std::vector<int> order(std::size_t(n * n));
    std::iota(order.begin(), order.end(), 0);
    // The shuffle runs for every tiling, so it advances the caller's generator even for Blocks.
    // Skipping it there would change what a seeded run draws afterwards.
    std::shuffle(order.begin(), order.end(), random);
    std::vector<int> scattered(order.size());
    // Each run of n shuffled cell numbers becomes one area, so every area gets exactly n cells.
    // With n = 4, positions 0 to 3 go to area 0 and 4 to 7 to area 1.
    for (std::size_t i = 0; i < order.size(); ++i)
        scattered[std::size_t(order[i])] = int(i) / n;

    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            int area = 0;
            switch (tiling) {
            case TTiling::Blocks:
            case TTiling::Holes:
                // n / w is the number of blocks side by side. For n = 6 the blocks are 2 x 3, and
                // cell (3, 4) falls in area 1 * 2 + 1 = 3.
                area = (r / h) * (n / w) + c / w;
                break;
            case TTiling::Stripes:
                // Going down a column raises the area by one each row, so each column meets every
                // area once and each area has n cells.
                area = (r + 2 * c) % n;
                break;
            case TTiling::Scattered:
                area = scattered[r * n + c];
                break;
            }
            puzzle.Areas[std::size_t(r)][std::size_t(c)] = puzzle.Alphabet[std::size_t(area)];
        }
    if (tiling == TTiling::Holes) {
        // Some cells in no area (the space, or a letter that is no entry), and the last entry's
        // cells handed to the first, so that the last entry names no cell.
        for (int i = 0; i < n; ++i) {
            // A cell may be drawn twice, so at most n cells lose their area.
            const std::size_t r = std::size_t(random() % unsigned(n));
            const std::size_t c = std::size_t(random() % unsigned(n));
            puzzle.Areas[r][c] = i % 2 == 0 ? ' ' : '#';
        }
        if (n > 1)
            for (std::string& row : puzzle.Areas)
                std::replace(row.begin(), row.end(), puzzle.Alphabet[std::size_t(n - 1)],
                             puzzle.Alphabet[0]);
    }
    puzzle.SetNumberPlace(true);
}

void RandomLinks(TPuzzle& puzzle, std::mt19937& random) {
    // Repeated zeros are weights: 0 comes up three times in eight, each other value once in eight.
    static const std::int32_t values[] = {0, 0, 0, 1, 2, 3, 7, -1};
    for (auto& row : puzzle.Links)
        for (std::int32_t& v : row)
            v = values[random() % 8];
}

void Sparsen(TPuzzle& puzzle, double keep, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0, 1);
    // Draws lie from 0 up to but not including 1, so a keep of 0 empties the board and a keep of 1
    // leaves it alone.
    for (int r = 0; r < puzzle.Dim; ++r)
        for (int c = 0; c < puzzle.Dim; ++c)
            if (chance(random) >= keep)
                puzzle.SetBoardLetter(r, c, ' ');
}

void Scatter(TPuzzle& puzzle, double density, std::mt19937& random) {
    std::uniform_real_distribution<double> chance(0, 1);
    for (int r = 0; r < puzzle.Dim; ++r)
        for (int c = 0; c < puzzle.Dim; ++c) {
            char s = ' ';
            if (chance(random) < density) {
                // Two picks beyond the entries stand for the wildcard and the outside letter. With
                // Dim 4, 0 to 3 are entries, 4 is '*' and 5 is 'Z'.
                const unsigned pick = random() % unsigned(puzzle.Dim + 2);
                s = pick < unsigned(puzzle.Dim)    ? puzzle.Alphabet[pick]
                    : pick == unsigned(puzzle.Dim) ? '*'
                                                   : 'Z';
            }
            puzzle.SetBoardLetter(r, c, s);
        }
}

void LinksFromDigits(TPuzzle& puzzle) {
    const int n = puzzle.Dim;
    auto digit = [](char s) { return s >= '0' && s <= '9'; };
    auto sums = [&](int r1, int c1, int r2, int c2) {
        const char a = puzzle.BoardLetter(r1, c1);
        const char b = puzzle.BoardLetter(r2, c2);
        // Empty cells and letters fail the digit test, so they never form a pair.
        return digit(a) && digit(b) && (a - '0') + (b - '0') == puzzle.MagicSum;
    };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            puzzle.Links[std::size_t(r)][std::size_t(c)] =
                LinkCode(c < n - 1 && sums(r, c, r, c + 1), r < n - 1 && sums(r, c, r + 1, c));
}

TPuzzle AreaPuzzle9() {
    TPuzzle puzzle = MakePuzzle(Digits(9));
    std::mt19937 random(9);
    TileAreas(puzzle, TTiling::Blocks, random);
    return puzzle;
}

TPuzzle DiagonalAreaPuzzle10() {
    TPuzzle puzzle = MakePuzzle(Digits(10));
    std::mt19937 random(10);
    TileAreas(puzzle, TTiling::Blocks, random);
    puzzle.SetDiagonals(true);
    return puzzle;
}

} // namespace Scenarios
