// A board as a printed page shows it: black and white friendly, drawn by the window's cell drawing.
#pragma once

#include "engine/Puzzle.h"

#include <QRectF>

class QPainter;

// Draws the puzzle's board (not the alphabet bar) into `box`, square, as vectors, through the
// same cell and field drawing as the window: the grey cell outlines, the double black frame
// and the thick edge marks of area borders and marked pairs. For paper the colours change:
// areas are shaded in light greys that differ between neighbouring areas, the givens are
// black and the other letters dark grey, and each marked pair of a Line Magic puzzle gets a
// black dot on its shared edge as well.
void PaintPrintedBoard(QPainter& painter, const TPuzzle& puzzle, const TCharGrid& letters,
                       const QRectF& box);
