// The picture of a puzzle as the window draws it, or as a printed page shows it, on a QImage or
// as vectors on a QPainter.
#pragma once

#include "engine/Puzzle.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

// The picture holds the board and the alphabet bar, each with its two-pixel frame, at the
// puzzle's zoom, on the window's dark grey background with this margin about the frames.
constexpr int BoardPictureMargin = 10;

// Where the board's top left cell lies in the picture, and the picture's size.
QPoint BoardPictureOrigin();
QSize BoardPictureSize(const TPuzzle& puzzle);

// Draws the fields as they stand (letters, colours, tints, marks) through the same cell
// drawing and the same Qt canvas backend as the window, so the pixels are the window's. The
// puzzle is moved to the picture's origin and keeps its own drawing surface.
QImage BoardImage(TPuzzle& puzzle);

// The same picture as vectors on the painter, one picture pixel a painter unit from (0, 0).
void PaintBoardPicture(TPuzzle& puzzle, QPainter& painter);

// The picture for print: the board as a printed page shows it (PaintPrintedBoard) with these
// letters, cells of the puzzle's zoom, on white with the same margin; below it the symbols and,
// for Line Magic, the sum ("Sum 9"). No alphabet bar and no tints, so nothing gives a hint away.
// The picture is wide enough for that line. With `labels`, each area's label in its first cell.
QSize PrintedPictureSize(const TPuzzle& puzzle);
QImage PrintedImage(const TPuzzle& puzzle, const TCharGrid& letters, bool labels = false);
void PaintPrintedPicture(const TPuzzle& puzzle, const TCharGrid& letters, QPainter& painter,
                         bool labels = false);
