// TImageRaster: a canvas backend that draws into memory.
#pragma once

#include "platform/Canvas.h"

#include <string>
#include <vector>

// An in-memory picture: the canvas backend for tests and for drawing without a window.
// Text is drawn with a small built-in bitmap font scaled to the font size.
class TImageRaster : public TCanvasBackend {
  public:
    TImageRaster(int width, int height, TColor background = clWhite);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // The colour of pixel (x, y); the background colour outside the picture.
    TColor Pixel(int x, int y) const;
    // Every pixel, row by row from the top.
    const std::vector<TColor>& Pixels() const { return pixels_; }
    void Fill(TColor color);

    void FillRect(int x1, int y1, int x2, int y2, TColor color) override;
    void DrawText(int x, int y, const std::string& text, const TFont& font,
                  TColor background) override;

    // The pixel size of one text character for a font of `points`: width and height.
    static int GlyphScale(int points);
    static int GlyphWidth(int points) { return 6 * GlyphScale(points); }
    static int GlyphHeight(int points) { return 8 * GlyphScale(points); }

    // Writes the picture as a binary PPM file through the one writer; FileCreateError when it
    // cannot.
    void SavePpm(const std::string& path) const;

  private:
    int width_;
    int height_;
    TColor background_;
    std::vector<TColor> pixels_;
};
