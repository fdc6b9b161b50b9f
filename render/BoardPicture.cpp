// The picture of a puzzle's fields, drawn through the window's canvas drawing.
#include "render/BoardPicture.h"

#include "render/PainterBackend.h"
#include "render/PrintBoard.h"
#include "render/QtCanvasBackend.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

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

// The line under a printed picture's board: its font, and its height with the gap above it.
QFont LegendFont(const TPuzzle& puzzle) {
    QFont font("Arial");
    font.setPixelSize(std::max(11, int(std::lround(CellSide(puzzle.GetZoom()) * 0.3))));
    return font;
}

int LegendHeight(const TPuzzle& puzzle) {
    return QFontMetrics(LegendFont(puzzle)).height() * 3 / 2;
}

// The symbols, and the sum after a gap of two spaces' width when there is one.
int LegendWidth(const TPuzzle& puzzle) {
    const QFontMetrics metrics(LegendFont(puzzle));
    int width = metrics.horizontalAdvance(SymbolsText(puzzle));
    if (!SumText(puzzle).isEmpty()) {
        QFont bold = LegendFont(puzzle);
        bold.setBold(true);
        width += 2 * metrics.horizontalAdvance("  ") +
                 QFontMetrics(bold).horizontalAdvance(SumText(puzzle));
    }
    return width;
}

int PrintedBoardSide(const TPuzzle& puzzle) {
    return CellSide(puzzle.GetZoom()) * puzzle.Dim;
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
    backend.Finish();
}

QSize PrintedPictureSize(const TPuzzle& puzzle) {
    const int width = std::max(PrintedBoardSide(puzzle), LegendWidth(puzzle));
    return {width + 2 * BoardPictureMargin,
            PrintedBoardSide(puzzle) + LegendHeight(puzzle) + 2 * BoardPictureMargin};
}

QImage PrintedImage(const TPuzzle& puzzle, const TCharGrid& letters, bool labels) {
    QImage image(PrintedPictureSize(puzzle), QImage::Format_RGB32);
    QPainter painter(&image);
    PaintPrintedPicture(puzzle, letters, painter, labels);
    painter.end();
    return image;
}

void PaintPrintedPicture(const TPuzzle& puzzle, const TCharGrid& letters, QPainter& painter,
                         bool labels) {
    const QSize size = PrintedPictureSize(puzzle);
    const int side = PrintedBoardSide(puzzle);
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    const int left = (size.width() - side) / 2;
    TPrintedBoardExtras extras;
    extras.Labels = labels;
    PaintPrintedBoard(painter, puzzle, letters, QRectF(left, BoardPictureMargin, side, side),
                      extras);

    // The legend's line sits at the bottom of its band, as wide as the board or the legend,
    // whichever is wider: the symbols at the left, the sum at the right.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = LegendFont(puzzle);
    const int height = QFontMetrics(font).height();
    const QRect line(BoardPictureMargin, BoardPictureMargin + side + LegendHeight(puzzle) - height,
                     size.width() - 2 * BoardPictureMargin, height);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, SymbolsText(puzzle));
    if (!SumText(puzzle).isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, SumText(puzzle));
    }
    painter.restore();
}
