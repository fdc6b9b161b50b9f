// TPainterBackend: the canvas drawn as vectors on any QPainter (SVG, PDF).
#pragma once

#include "platform/Canvas.h"

class QPainter;

// Paints the canvas operations on a painter as filled rectangles and text, so that a picture
// drawn through it stays crisp at any size. One canvas pixel is one unit of the painter's
// coordinates; the painter's transformation places and scales the picture.
class TPainterBackend : public TCanvasBackend {
  public:
    explicit TPainterBackend(QPainter& painter) : painter_(&painter) {}

    void FillRect(int x1, int y1, int x2, int y2, TColor color) override;
    void DrawText(int x, int y, const std::string& text, const TFont& font,
                  TColor background) override;

  private:
    QPainter* painter_;
};
