// The canvas's pixel rules on an in-memory picture.
#include "platform/Canvas.h"
#include "platform/ImageRaster.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

// The row y of the picture from x0 to x1 as letters: R red, B blue, W white, K black, ? other.
std::string Row(const TImageRaster& img, int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x <= x1; ++x) {
        const TColor c = img.Pixel(x, y);
        s += c == kRed ? 'R' : c == kBlue ? 'B' : c == clWhite ? 'W' : c == clBlack ? 'K' : '?';
    }
    return s;
}

} // namespace

TEST(Canvas, RectangleCoversUpToButNotIncludingTheSecondCorner) {
    TImageRaster img(10, 10);
    TCanvas canvas(img);
    canvas.Pen.Color = kRed;
    canvas.Brush.Color = kBlue;
    canvas.Rectangle(2, 2, 7, 6);
    EXPECT_EQ(Row(img, 1, 1, 7), "WWWWWWW");
    EXPECT_EQ(Row(img, 2, 1, 7), "WRRRRRW");
    EXPECT_EQ(Row(img, 3, 1, 7), "WRBBBRW");
    EXPECT_EQ(Row(img, 5, 1, 7), "WRRRRRW");
    EXPECT_EQ(Row(img, 6, 1, 7), "WWWWWWW");
}

TEST(Canvas, LineToStopsBeforeItsEndPointInEveryDirection) {
    TImageRaster img(10, 10);
    TCanvas canvas(img);
    canvas.Pen.Color = kRed;
    canvas.MoveTo(1, 1);
    canvas.LineTo(5, 1);
    canvas.MoveTo(5, 3);
    canvas.LineTo(1, 3);
    canvas.MoveTo(8, 1);
    canvas.LineTo(8, 4);
    EXPECT_EQ(Row(img, 1, 0, 6), "WRRRRWW");
    EXPECT_EQ(Row(img, 3, 0, 6), "WWRRRRW");
    EXPECT_EQ(img.Pixel(8, 3), kRed);
    EXPECT_EQ(img.Pixel(8, 4), clWhite);
    EXPECT_EQ(canvas.PenX(), 8);
    EXPECT_EQ(canvas.PenY(), 4);

    canvas.MoveTo(0, 5);
    canvas.LineTo(3, 8); // a diagonal also leaves out its end point
    EXPECT_EQ(img.Pixel(2, 7), kRed);
    EXPECT_EQ(img.Pixel(3, 8), clWhite);
}

TEST(Canvas, FrameRectIsOnePixelOfTheBrushColour) {
    TImageRaster img(10, 10);
    TCanvas canvas(img);
    canvas.Pen.Color = kRed;
    canvas.Brush.Color = kBlue;
    canvas.FrameRect(1, 1, 6, 5);
    EXPECT_EQ(Row(img, 1, 0, 6), "WBBBBBW");
    EXPECT_EQ(Row(img, 2, 0, 6), "WBWWWBW");
    EXPECT_EQ(Row(img, 4, 0, 6), "WBBBBBW");
    EXPECT_EQ(Row(img, 5, 0, 6), "WWWWWWW");
}

TEST(Canvas, TextIsWrittenOnAnOpaqueBrushBackground) {
    TImageRaster img(40, 40, clBlack);
    TCanvas canvas(img);
    canvas.Brush.Color = kBlue;
    canvas.Font.Size = 5;
    canvas.Font.Color = kRed;
    canvas.TextOut(10, 10, "1");
    EXPECT_EQ(img.Pixel(10, 10), kBlue);  // background corner
    EXPECT_EQ(img.Pixel(12, 10), kRed);   // the top of the "1"
    EXPECT_EQ(img.Pixel(9, 10), clBlack); // nothing left of the text
    EXPECT_EQ(img.Pixel(10, 9), clBlack); // nothing above it
}
