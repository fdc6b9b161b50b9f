#pragma once

#include "Scenarios.h"
#include "engine/Puzzle.h"

#include <initializer_list>
#include <string>
#include <vector>

using Scenarios::MakePuzzle;
using Scenarios::Rows;
using Scenarios::SetRows;

inline TCharGrid Grid(const std::vector<std::string>& rows) {
    TCharGrid grid;
    for (std::string row : rows) {
        for (char& s : row)
            if (s == '-')
                s = ' ';
        grid.push_back(row);
    }
    return grid;
}

struct TPoint {
    int x;
    int y;
};

// The middle of board cell (r, c) and of bar cell i, in client pixels.
inline TPoint CellCenter(const TPuzzle& p, int r, int c) {
    const int d = 10 * p.Scale;
    return {p.Left + c * d + d / 2, p.Top + r * d + d / 2};
}

inline TPoint BarCenter(const TPuzzle& p, int i) {
    const int d = 10 * p.Scale;
    return {p.AlphabetBar.Left + i * d + d / 2, p.AlphabetBar.Top + d / 2};
}

inline void Click(TPuzzle& p, TPoint at, TMouseButton button = TMouseButton::Left) {
    p.ClickAt(at.x, at.y, button);
}

inline TLineList Lines(std::initializer_list<std::string> lines) {
    TLineList list;
    for (const std::string& line : lines)
        list.Add(line);
    return list;
}

// The alphabet bar's tints as letters: G green, R red, B blue, W white, ? other.
inline std::string Tints(const TPuzzle& p) {
    std::string tints;
    for (int i = 0; i < p.Dim; ++i) {
        const TColor c = p.AlphabetBar.Cells[0][std::size_t(i)].Color;
        tints += c == clLightGreen  ? 'G'
                 : c == clLightRed  ? 'R'
                 : c == clLightBlue ? 'B'
                 : c == clWhite     ? 'W'
                                    : '?';
    }
    return tints;
}
