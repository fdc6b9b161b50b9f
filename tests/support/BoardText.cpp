// Boards, grids, bar tints and line lists as short texts.
#include "BoardText.h"

namespace {

// The rows are taken by value, so the caller's grid keeps its own characters while the copy is
// changed.
std::vector<std::string> Replaced(std::vector<std::string> rows, char from, char to) {
    for (std::string& row : rows)
        for (char& s : row)
            if (s == from)
                s = to;
    return rows;
}

} // namespace

// The inverse of Rows. Since '-' stands for the empty cell in both directions, it cannot be used
// as a symbol in these texts.
TCharGrid Grid(const std::vector<std::string>& rows) {
    return Replaced(rows, '-', ' ');
}

std::vector<std::string> Rows(const TCharGrid& grid) {
    return Replaced(grid, ' ', '-');
}

std::vector<std::string> Rows(const TPuzzle& puzzle) {
    return Rows(puzzle.BoardLetters());
}

void SetRows(TPuzzle& puzzle, const std::vector<std::string>& rows) {
    puzzle.SetBoardLetters(Grid(rows));
}

std::string BoardText(const TPuzzle& puzzle) {
    std::string text;
    // The separator goes before every row but the first, so rows 12 and 21 give "12/21" with no
    // slash at the end.
    for (const std::string& row : Rows(puzzle))
        text += (text.empty() ? "" : "/") + row;
    return text;
}

std::string Tints(const TPuzzle& puzzle) {
    std::string tints;
    // One letter per alphabet entry, in entry order, read from column 0 of the bar.
    for (int i = 0; i < puzzle.Dim; ++i) {
        const TColor c = puzzle.AlphabetBar.GetColor(0, i);
        tints += c == clLightGreen  ? 'G'
                 : c == clLightRed  ? 'R'
                 : c == clLightBlue ? 'B'
                 : c == clWhite     ? 'W'
                                    : '?';
    }
    return tints;
}

TLineList Lines(const std::vector<std::string>& lines) {
    TLineList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}
