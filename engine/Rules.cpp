// The rule checker: completeness, rows and columns, diagonals, areas and line magic.
#include "engine/Puzzle.h"

#include "rules/Symbols.h"

#include <array>

namespace {

// Two cells of a row, a column or a diagonal conflict when they hold the same symbol and it
// counts there.
bool Conflict(char a, char b) {
    return a == b && CountsInLine(a);
}

} // namespace

bool TPuzzle::IsComplete() const {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            if (BoardLetter(r, c) == ' ')
                return false;
    return true;
}

bool TPuzzle::CheckRules(bool withLineMagic) const {
    return CheckRowsColumns() && CheckDiagonals() && CheckAreas() &&
           (!withLineMagic || CheckLineMagic());
}

bool TPuzzle::CheckRowsColumns() const {
    for (int i = 0; i < Dim; ++i)
        for (int j = 0; j + 1 < Dim; ++j)
            for (int k = j + 1; k < Dim; ++k)
                if (Conflict(BoardLetter(i, j), BoardLetter(i, k)) ||
                    Conflict(BoardLetter(j, i), BoardLetter(k, i)))
                    return false;
    return true;
}

bool TPuzzle::CheckDiagonals() const {
    if (!Diagonals)
        return true;
    const int n = Dim;
    for (int i = 0; i + 1 < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (Conflict(BoardLetter(i, i), BoardLetter(j, j)) ||
                Conflict(BoardLetter(i, n - 1 - i), BoardLetter(j, n - 1 - j)))
                return false;
    return true;
}

bool TPuzzle::CheckAreas() const {
    if (!NumberPlace)
        return true;
    // The rule check runs for every trial of the candidate tints: no allocation here.
    std::array<int, 10> counters{};
    for (int a = 0; a < Dim; ++a) {
        counters.fill(0);
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c) {
                const char s = BoardLetter(r, c);
                if (s == ' ' || Areas[r][c] != Alphabet[std::size_t(a)])
                    continue;
                for (int k = 0; k < Dim; ++k)
                    if (Alphabet[std::size_t(k)] == s && ++counters[std::size_t(k)] > 1)
                        return false;
            }
    }
    return true;
}

bool TPuzzle::CheckLineMagic() const {
    if (!LineMagic)
        return true;
    const int n = Dim;
    // A pair counts only when both of its cells are filled; the left or upper symbol is
    // converted first. A mark that names no pair (right of the last column, below the last
    // row) is ignored.
    auto judged = [&](char first, char second, bool marked) {
        if (first == ' ' || second == ' ')
            return true;
        const std::int32_t a = SymbolValue(first);
        const std::int32_t b = SymbolValue(second);
        const bool sums = std::int64_t(a) + b == MagicSum;
        return marked ? sums : !sums;
    };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const std::int32_t v = Links[r][c];
            if (c < n - 1 && !judged(BoardLetter(r, c), BoardLetter(r, c + 1), MarksRightPair(v)))
                return false;
            if (r < n - 1 && !judged(BoardLetter(r, c), BoardLetter(r + 1, c), MarksLowerPair(v)))
                return false;
        }
    return true;
}
