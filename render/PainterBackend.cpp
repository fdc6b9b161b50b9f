// The canvas backend that paints vectors on a QPainter.
#include "render/PainterBackend.h"

#include "render/QtPaint.h"

#include <QPainter>

void TPainterBackend::FillRect(int x1, int y1, int x2, int y2, TColor color) {
    if (x1 >= x2 || y1 >= y2)
        return;
    painter_->fillRect(QRectF(x1, y1, x2 - x1, y2 - y1), ToQColor(color));
}

void TPainterBackend::DrawText(int x, int y, const std::string& text, const TFont& font,
                               TColor background) {
    painter_->save();
    PaintCanvasText(*painter_, x, y, text, font, background);
    painter_->restore();
}
