// Number Place areas: painting, validating the paint, borders and tints.
#include "engine/Puzzle.h"

// Ties area letters to cell colours through the alphabet position k: AreaColors[k] stands for
// Alphabet[k]. TintAreas goes from letters to colours and AreasFromPaint goes back, while PaintAt
// changes only a colour. AreasFromPaint accepts uneven paint, so CheckAreaPaint has to be asked
// first; MarkAreaBorders reads the letters and must run again after they change.
void TPuzzle::SetColoredAreas(bool value) {
    ColoredAreas = value;
    TintAreas();
}

void TPuzzle::TintAreas() {
    // In modeNPEdit the tint shows even with ColoredAreas off.
    const bool tinted = (ColoredAreas || Mode == modeNPEdit) && NumberPlace;
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c) {
            if (!tinted) {
                Board.SetBaseColor(r, c, clWhite);
            } else {
                // A cell in no area keeps its colours.
                for (int k = 0; k < Dim; ++k)
                    if (Alphabet[std::size_t(k)] == Areas[r][c]) {
                        Board.SetBaseColor(r, c, AreaColors[std::size_t(k)]);
                        break;
                    }
            }
            Board.DrawCell(r, c);
        }
}

void TPuzzle::MarkAreaBorders() {
    const int n = Dim;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const char a = Areas[r][c];
            TRectCell& cell = Board.Cells[r][c];
            // The test for the board's rim comes first, so no neighbour outside it is read. A
            // border between two areas is set on both cells that share it.
            cell.TopEdge = r == 0 || a != Areas[r - 1][c];
            cell.RightEdge = c == n - 1 || a != Areas[r][c + 1];
            cell.BottomEdge = r == n - 1 || a != Areas[r + 1][c];
            cell.LeftEdge = c == 0 || a != Areas[r][c - 1];
        }
}

bool TPuzzle::CheckAreaPaint() const {
    std::vector<int> counters(std::size_t(Dim), 0);
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            for (int k = 0; k < Dim; ++k)
                if (Board.Cells[r][c].BaseColor == AreaColors[std::size_t(k)])
                    ++counters[std::size_t(k)];
    // On a 9 by 9 board each of the nine colours must cover exactly 9 cells; whether those cells
    // touch is not tested.
    for (int count : counters)
        if (count != Dim)
            return false;
    return true;
}

void TPuzzle::AreasFromPaint() {
    // The last matching colour wins; a cell that matches none keeps its entry.
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            for (int k = 0; k < Dim; ++k)
                if (Board.Cells[r][c].BaseColor == AreaColors[std::size_t(k)])
                    Areas[r][c] = Alphabet[std::size_t(k)];
}

void TPuzzle::PaintAt(int x, int y, TColor color) {
    int r, c;
    if (!Board.CellAt(x, y, r, c))
        return;
    Board.SetBaseColor(r, c, color);
    Board.DrawCell(r, c);
}
