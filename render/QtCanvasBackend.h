// TQtCanvasBackend: the canvas drawn into a QImage, the window's back buffer or a picture.
#pragma once

#include "platform/Canvas.h"
#include "render/QtPaint.h"

#include <QImage>

#include <functional>

// Paints the canvas operations into a QImage: the main window's back buffer, or a picture that
// vtx writes. Symbols are drawn in the font face the canvas names, sized as on a 96 dpi screen.
class TQtCanvasBackend : public TCanvasBackend {
  public:
    // `changed` runs after every operation, so the owner can schedule a repaint.
    explicit TQtCanvasBackend(QImage& image, std::function<void()> changed = {});

    void FillRect(int x1, int y1, int x2, int y2, TColor color) override;
    void DrawText(int x, int y, const std::string& text, const TFont& font,
                  TColor background) override;

  private:
    QImage* image_;
    std::function<void()> changed_;
};
