// A board as a printed page shows it: black and white friendly, every rule visible, as vectors.
#pragma once

#include "engine/Puzzle.h"

#include <QRectF>
#include <QString>

class QPainter;

// Draws the puzzle's board (not the alphabet bar) filling the square `box`, as vectors: thin
// grey lines between the cells in a thick black frame; Number Place areas bordered in thick
// black and shaded in light greys that differ between neighbouring areas; both diagonals lined
// in grey when they hold distinct symbols; each marked pair of a Line Magic puzzle a black dot
// on the edge the two cells share, with no border, so that it is not taken for an area's. The
// letters are centred in their cells: the givens black, the others grey. Every line lies inside
// the box.
void PaintPrintedBoard(QPainter& painter, const TPuzzle& puzzle, const TCharGrid& letters,
                       const QRectF& box);

// "Symbols: 1 2 3 4 5 6".
QString SymbolsText(const TPuzzle& puzzle);
// "Sum 9" for a Line Magic puzzle, else the empty text.
QString SumText(const TPuzzle& puzzle);
