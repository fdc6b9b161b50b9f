// TPainterBackend: the canvas drawn as vectors on any QPainter (SVG, PDF).
#pragma once

#include "platform/Canvas.h"

#include <QRect>
#include <QRegion>

#include <utility>
#include <vector>

class QPainter;

// Paints the canvas operations on a painter as vectors, so that a picture drawn through it stays
// crisp at any size. One canvas pixel is one unit of the painter's coordinates; the painter's
// transformation places and scales the picture.
//
// The operations are recorded and painted by Finish: the pixels each colour holds in the end as
// one path per colour, then the texts, each followed by the colours of whatever was drawn over
// it afterwards. The picture is the one the operations paint in their order, in a few elements
// rather than one per line.
class TPainterBackend : public TCanvasBackend {
  public:
    explicit TPainterBackend(QPainter& painter) : painter_(&painter) {}

    void FillRect(int x1, int y1, int x2, int y2, TColor color) override;
    void DrawText(int x, int y, const std::string& text, const TFont& font,
                  TColor background) override;

    // Paints what was recorded and starts afresh.
    void Finish();

  private:
    struct TText {
        int X = 0;
        int Y = 0;
        std::string Text;
        TFont Font;
        QRect Ink;           // where the glyphs and their background may paint
        QRegion PaintedOver; // the part of Ink drawn over after the text
    };

    void Fill(const QRect& rect, TColor color);

    QPainter* painter_;
    std::vector<std::pair<TColor, QRegion>> colors_; // in the order of their first use
    std::vector<TText> texts_;
};
