// TCanvas: a drawing surface with pen, brush and font over a two-operation backend.
#pragma once

#include "platform/Color.h"

#include <string>

struct TFont {
    std::string Name = "Arial";
    int Size = 8; // points
    TColor Color = clBlack;
};

// A font size in pixels, at 96 pixels an inch, rounded; at least one pixel.
constexpr int PointsToPixels(int points) {
    const int pixels = (points * 96 + 36) / 72;
    return pixels < 1 ? 1 : pixels;
}

// What a drawing surface must be able to do; every pixel rule lives in TCanvas above it.
class TCanvasBackend {
  public:
    virtual ~TCanvasBackend() = default;
    // Fills the pixels x1..x2-1, y1..y2-1 (nothing when the range is empty).
    virtual void FillRect(int x1, int y1, int x2, int y2, TColor color) = 0;
    // Draws `text` with its top left corner at (x, y) on an opaque `background`.
    virtual void DrawText(int x, int y, const std::string& text, const TFont& font,
                          TColor background) = 0;
};

// A drawing surface with a pen, a brush and a font, rasterised through a backend.
//  - Rectangle (x1, y1, x2, y2) covers x1..x2-1 and y1..y2-1: the outermost ring in the pen
//    colour (as wide as the pen), the inside in the brush colour.
//  - LineTo draws from the current point up to, but not including, the end point.
//  - FrameRect draws a one-pixel border in the brush colour on the outermost pixels of the
//    area a Rectangle with the same corners would cover.
//  - TextOut writes with the font colour on an opaque background of the brush colour.
class TCanvas {
  public:
    explicit TCanvas(TCanvasBackend& backend) : backend_(&backend) {}

    struct {
        int Width = 1;
        TColor Color = clBlack;
    } Pen;
    struct {
        TColor Color = clWhite;
    } Brush;
    TFont Font;

    void Rectangle(int x1, int y1, int x2, int y2);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void FrameRect(int x1, int y1, int x2, int y2);
    void TextOut(int x, int y, const std::string& text);

    int PenX() const { return penX_; }
    int PenY() const { return penY_; }
    TCanvasBackend& Backend() { return *backend_; }

  private:
    void Ring(int x1, int y1, int x2, int y2, int width, TColor color);

    TCanvasBackend* backend_;
    int penX_ = 0;
    int penY_ = 0;
};
