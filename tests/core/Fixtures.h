// Puzzles and clicks for the engine tests.
#pragma once

#include "Scenarios.h"
#include "engine/Puzzle.h"

#include <string>
#include <vector>

using Scenarios::MakePuzzle;

// A click in the middle of board cell (r, c) or of bar cell i.
inline void ClickCell(TPuzzle& p, int r, int c, TMouseButton button = TMouseButton::Left) {
    const TPoint at = p.Board.CellCenter(r, c);
    p.ClickAt(at.X, at.Y, button);
}

inline void ClickBar(TPuzzle& p, int i, TMouseButton button = TMouseButton::Left) {
    const TPoint at = p.AlphabetBar.CellCenter(0, i);
    p.ClickAt(at.X, at.Y, button);
}
