// The canvas backend that paints a QImage.
#include "render/QtCanvasBackend.h"

#include <QPainter>

#include <algorithm>
#include <utility>

// Paints rectangles and texts straight into a QImage that the caller owns and must keep alive,
// then runs the optional callback.
TQtCanvasBackend::TQtCanvasBackend(QImage& image, std::function<void()> changed)
    : image_(&image), changed_(std::move(changed)) {}

void TQtCanvasBackend::FillRect(int x1, int y1, int x2, int y2, TColor color) {
    // Clipping keeps the raw writes below inside the image; a rectangle wholly outside returns
    // without running the callback.
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, image_->width());
    y2 = std::min(y2, image_->height());
    if (x1 >= x2 || y1 >= y2)
        return;
    const QRgb rgb = qRgb(RedOf(color), GreenOf(color), BlueOf(color));
    for (int y = y1; y < y2; ++y) {
        // Pixels are written as QRgb, so the image needs a 32-bit format.
        QRgb* line = reinterpret_cast<QRgb*>(image_->scanLine(y));
        std::fill(line + x1, line + x2, rgb);
    }
    if (changed_)
        changed_();
}

void TQtCanvasBackend::DrawText(int x, int y, const std::string& text, const TFont& font,
                                TColor background) {
    if (image_->isNull())
        return;
    QPainter painter(image_);
    PaintCanvasText(painter, x, y, text, font, background);
    // Ended first, so that the callback finds no painter active on the image.
    painter.end();
    if (changed_)
        changed_();
}
