// A field of cells: layout, frame, selection and the cell under a point.
#include "board/RectField.h"

// Holds a grid of cells and passes the field's position, zoom and canvas down to them, since each
// cell draws and tests hits with its own copies. Layout must run after a change of size, scale or
// position, and the setters here call it. A click goes through CellAt to Highlight, and then the
// selection moves.
TRectField::TRectField() : Cells(1, std::vector<TRectCell>(1)) {}

void TRectField::Resize(int rows, int cols) {
    Rows = rows;
    Cols = cols;
    // The new cells start with no canvas and Scale 1, while the field keeps its own values, so
    // SetCanvas and SetScale have to follow a Resize.
    Cells.assign(std::size_t(rows), std::vector<TRectCell>(std::size_t(cols)));
    Layout();
    SelRow = 0;
    SelCol = 0;
}

void TRectField::SetCanvas(TCanvas* canvas) {
    Canvas = canvas;
    for (auto& row : Cells)
        for (TRectCell& cell : row)
            cell.SetCanvas(canvas);
}

void TRectField::SetScale(int s) {
    Scale = s;
    for (auto& row : Cells)
        for (TRectCell& cell : row)
            cell.SetScale(s);
    Layout();
}

void TRectField::SetPosition(int x, int y) {
    Left = x;
    Top = y;
    Layout();
}

void TRectField::Layout() {
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Cols; ++j)
            Cells[i][j].SetPosition(Left + j * CellSide(Scale), Top + i * CellSide(Scale));
}

void TRectField::Draw() const {
    if (Canvas != nullptr) {
        const int w = Width();
        const int h = Height();
        Canvas->Brush.Color = clBlack;
        Canvas->FrameRect(Left - 1, Top - 1, Left + w + 1, Top + h + 1);
        Canvas->FrameRect(Left - 2, Top - 2, Left + w + 2, Top + h + 2);
    }
    for (const auto& row : Cells)
        for (const TRectCell& cell : row)
            cell.Draw();
}

void TRectField::Highlight(int row, int col) {
    // The old highlight is found by its colour, not through SelRow and SelCol, so any cell whose
    // colour differs from its base is reset and redrawn.
    for (auto& cells : Cells)
        for (TRectCell& cell : cells)
            if (cell.Color != cell.BaseColor) {
                cell.Color = cell.BaseColor;
                cell.Draw();
            }
    Cells[row][col].SetColor(clLightGrey);
    Cells[row][col].Draw();
}

// A point with x == Left lies in the field but in no cell, because cells leave out their left and
// top edges; CellAt can therefore still fail after this returns true.
bool TRectField::Contains(int x, int y) const {
    return Left <= x && x <= Left + Width() && Top <= y && y <= Top + Height();
}

bool TRectField::CellAt(int x, int y, int& row, int& col) const {
    for (int i = 0; i < Rows; ++i)
        for (int j = 0; j < Cols; ++j)
            if (Cells[i][j].Contains(x, y)) {
                row = i;
                col = j;
                return true;
            }
    return false;
}

void TRectField::SelectAt(int x, int y) {
    int row, col;
    // CellAt writes row and col only when it succeeds, so they must not be read after a miss. A
    // click outside the cells keeps the old selection.
    if (!CellAt(x, y, row, col))
        return;
    Highlight(row, col);
    SelRow = row;
    SelCol = col;
}

TPoint TRectField::CellCenter(int row, int col) const {
    const TRectCell& cell = Cells[row][col];
    const int d = CellSide(Scale);
    return {cell.X + d / 2, cell.Y + d / 2};
}

char TRectField::PickLetter(int x, int y) const {
    // Cells[0] needs at least one row, which the constructor provides.
    for (const TRectCell& cell : Cells[0])
        if (cell.Contains(x, y))
            return cell.Color == clLightGreen ? cell.Letter : ' ';
    return ' ';
}

TColor TRectField::PickColor(int x, int y) const {
    for (const TRectCell& cell : Cells[0])
        if (cell.Contains(x, y))
            return cell.BaseColor;
    return clWhite;
}
