// TRectField: rows x columns of cells drawn and clicked as one field.
#pragma once

#include "board/RectCell.h"

#include <vector>

// A pixel of the drawing surface.
struct TPoint {
    int X = 0;
    int Y = 0;
};

// Rows x Cols cells laid out edge to edge, framed in black, with one selected cell.
// Row and column arguments are not checked: callers pass 0 <= row < Rows, 0 <= col < Cols.
class TRectField {
  public:
    int Top = 0;
    int Left = 0;
    int Scale = 1;
    TCanvas* Canvas = nullptr;
    int Rows = 1;
    int Cols = 1;
    int SelRow = 0;
    int SelCol = 0;
    std::vector<std::vector<TRectCell>> Cells;

    TRectField();

    // Replaces all cells by rows x cols default cells; the selection becomes (0, 0),
    // nothing highlighted.
    void Resize(int rows, int cols);
    void SetCanvas(TCanvas* canvas);
    void SetScale(int s);
    void SetPosition(int x, int y);
    // Places cell (i, j) at (Left + j CellSide (Scale), Top + i CellSide (Scale)).
    void Layout();

    void SetLetter(int row, int col, char letter) { Cells[row][col].SetLetter(letter); }
    char GetLetter(int row, int col) const { return Cells[row][col].GetLetter(); }
    void SetBaseColor(int row, int col, TColor color) { Cells[row][col].SetBaseColor(color); }
    TColor GetColor(int row, int col) const { return Cells[row][col].GetColor(); }
    void SetFontColor(int row, int col, TColor color) { Cells[row][col].SetFontColor(color); }
    void SetEdge(int row, int col, int side, bool flag) { Cells[row][col].SetEdge(side, flag); }
    void DrawCell(int row, int col) const { Cells[row][col].Draw(); }

    // The double black frame, then every cell.
    void Draw() const;

    int GetSelRow() const { return SelRow; }
    int GetSelCol() const { return SelCol; }
    // Restores every other cell's colour and shows (row, col) in light grey; the selection
    // itself does not move.
    void Highlight(int row, int col);

    int Width() const { return CellSide(Scale) * Cols; }
    int Height() const { return CellSide(Scale) * Rows; }
    // The field's rectangle, both edges included.
    bool Contains(int x, int y) const;
    // The first cell (row order) that contains the point; false when there is none.
    bool CellAt(int x, int y, int& row, int& col) const;
    // The middle pixel of cell (row, col), inside the cell whatever the zoom.
    TPoint CellCenter(int row, int col) const;
    // Selects and highlights the first cell (row order) that contains the point, if any.
    void SelectAt(int x, int y);
    // The symbol of the first-row cell under the point when it is tinted light green, else
    // the space.
    char PickLetter(int x, int y) const;
    // The base colour of the first-row cell under the point, else white.
    TColor PickColor(int x, int y) const;
};
