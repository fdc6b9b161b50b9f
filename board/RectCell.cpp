// One cell of a field: its edges, hit tests and drawing.
#include "board/RectCell.h"

#include <string>

// Keeps a cell's thick edge flags, tells which part of the cell a pixel falls on, and paints the
// cell on its canvas. Hit tests and drawing both derive the cell's size from Scale, so clicks
// follow the zoom that is drawn. Setting a flag paints nothing by itself: the mark shows at the
// next Draw. An unknown side code changes no flag and reads as false.
void TRectCell::SetEdge(int side, bool flag) {
    switch (side) {
    case sideLeft:
        LeftEdge = flag;
        break;
    case sideRight:
        RightEdge = flag;
        break;
    case sideTop:
        TopEdge = flag;
        break;
    case sideBottom:
        BottomEdge = flag;
        break;
    default:
        break;
    }
}

bool TRectCell::GetEdge(int side) const {
    switch (side) {
    case sideLeft:
        return LeftEdge;
    case sideRight:
        return RightEdge;
    case sideTop:
        return TopEdge;
    case sideBottom:
        return BottomEdge;
    default:
        return false;
    }
}

// The bounds are half open so that neighbours share no pixel: with d = 10, a cell at X = 0 takes x
// from 1 to 10 and the next one, at X = 10, takes 11 to 20.
bool TRectCell::Contains(int x, int y) const {
    const int d = CellSide(Scale);
    return X < x && x <= X + d && Y < y && y <= Y + d;
}

int TRectCell::EdgeAt(int x, int y) const {
    const int d = CellSide(Scale);
    if (!Contains(x, y))
        return sideNone;
    // Contains has already ruled out x == X, so at Scale 1 (d = 10) and X = 0 the left band is 1
    // to 4, the right band 6 to 10, and only x = 5 reaches the top and bottom tests.
    if (X <= x && x < X + 5)
        return sideLeft;
    if (X + d - 5 < x && x <= X + d)
        return sideRight;
    if (Y <= y && y < Y + 5)
        return sideTop;
    if (Y + d - 5 < y && y <= Y + d)
        return sideBottom;
    return sideNone;
}

void TRectCell::Draw() const {
    if (Canvas == nullptr)
        return;
    TCanvas& c = *Canvas;
    const int d = CellSide(Scale);

    c.Pen.Width = 1;
    c.Brush.Color = Color;
    c.Pen.Color = Color;
    c.Rectangle(X, Y, X + d - 1, Y + d - 1);

    // The symbol goes before the outline and the marks, so that its opaque background never
    // covers them when the cell is small.
    c.Font.Size = 5 * Scale;
    c.Font.Color = FontColor;
    c.TextOut(X + 3 * Scale, Y + Scale, std::string(1, Letter));

    c.Pen.Color = clGrey;
    c.MoveTo(X, Y);
    c.LineTo(X + d - 1, Y);
    c.LineTo(X + d - 1, Y + d - 1);
    c.LineTo(X, Y + d - 1);
    c.LineTo(X, Y);

    // The marks come after the grey outline because they cover it on marked sides. Each is two
    // parallel lines inside the cell: with d = 20 the right mark fills columns X + 18 and X + 19.
    c.Pen.Color = clBlack;
    if (TopEdge) {
        c.MoveTo(X, Y + 1);
        c.LineTo(X + d, Y + 1);
        c.MoveTo(X, Y);
        c.LineTo(X + d, Y);
    }
    if (RightEdge) {
        c.MoveTo(X + d - 2, Y);
        c.LineTo(X + d - 2, Y + d);
        c.MoveTo(X + d - 1, Y);
        c.LineTo(X + d - 1, Y + d);
    }
    if (BottomEdge) {
        c.MoveTo(X, Y + d - 2);
        c.LineTo(X + d, Y + d - 2);
        c.MoveTo(X, Y + d - 1);
        c.LineTo(X + d, Y + d - 1);
    }
    if (LeftEdge) {
        c.MoveTo(X + 1, Y);
        c.LineTo(X + 1, Y + d);
        c.MoveTo(X, Y);
        c.LineTo(X, Y + d);
    }
}
