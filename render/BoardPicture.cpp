// The picture of a puzzle's fields, drawn through the window's canvas drawing.
#include "render/BoardPicture.h"

#include "render/PainterBackend.h"
#include "render/QtCanvasBackend.h"

namespace {

// The background, then both fields at the picture's origin, drawn through `canvas`.
void DrawPicture(TPuzzle& puzzle, TCanvas& canvas) {
    const QSize size = BoardPictureSize(puzzle);
    canvas.Backend().FillRect(0, 0, size.width(), size.height(), clDarkGrey);
    TCanvas* const own = puzzle.Canvas;
    puzzle.SetCanvas(&canvas);
    puzzle.SetPosition(BoardPictureOrigin().x(), BoardPictureOrigin().y());
    puzzle.DrawFields();
    puzzle.SetCanvas(own);
}

} // namespace

QPoint BoardPictureOrigin() {
    // The frames lie two pixels outside the fields.
    return {BoardPictureMargin + 2, BoardPictureMargin + 2};
}

QSize BoardPictureSize(const TPuzzle& puzzle) {
    // The bar starts two pixels below the board, and each field's frame adds two pixels on
    // every side.
    const int around = 2 * (BoardPictureMargin + 2);
    return {puzzle.GetWidth() + around, puzzle.GetHeight() + 2 + around};
}

QImage BoardImage(TPuzzle& puzzle) {
    QImage image(BoardPictureSize(puzzle), QImage::Format_RGB32);
    TQtCanvasBackend backend(image);
    TCanvas canvas(backend);
    DrawPicture(puzzle, canvas);
    return image;
}

void PaintBoardPicture(TPuzzle& puzzle, QPainter& painter) {
    TPainterBackend backend(painter);
    TCanvas canvas(backend);
    DrawPicture(puzzle, canvas);
}
