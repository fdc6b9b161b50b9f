// TRectCell: one square cell of a field, and the side codes of its edges.
#pragma once

#include "platform/Canvas.h"
#include "platform/Color.h"

// The side of a square cell in pixels at zoom `scale`.
constexpr int CellSide(int scale) {
    return 10 * scale;
}

// Side codes of a cell's edges.
enum : int { sideNone = 0, sideLeft = 1, sideRight = 2, sideTop = 3, sideBottom = 4 };

// One square cell of a field: its place, symbol, colours and four thick edge marks.
class TRectCell {
  public:
    int X = 0;
    int Y = 0;
    TCanvas* Canvas = nullptr;
    int Scale = 1; // the cell is a square of CellSide (Scale) pixels
    char Letter = ' ';
    TColor BaseColor = clWhite;
    TColor Color = clWhite; // BaseColor, or the highlight while selected
    TColor FontColor = clDarkRed;
    bool TopEdge = false;
    bool BottomEdge = false;
    bool LeftEdge = false;
    bool RightEdge = false;

    void SetPosition(int x, int y) {
        X = x;
        Y = y;
    }
    void SetScale(int s) { Scale = s; }
    void SetCanvas(TCanvas* canvas) { Canvas = canvas; }
    void SetLetter(char letter) { Letter = letter; }
    char GetLetter() const { return Letter; }
    void SetBaseColor(TColor color) {
        BaseColor = color;
        Color = color;
    }
    void SetColor(TColor color) { Color = color; }
    TColor GetColor() const { return Color; }
    TColor GetBaseColor() const { return BaseColor; }
    void SetFontColor(TColor color) { FontColor = color; }
    void SetEdge(int side, bool flag);
    bool GetEdge(int side) const;

    // X < x <= X + d and Y < y <= Y + d, d being the cell's side.
    bool Contains(int x, int y) const;
    // The side code of the edge band under the point: left and right bands win in corners.
    int EdgeAt(int x, int y) const;
    // Draws the cell on Canvas; nothing without a canvas.
    void Draw() const;
};
