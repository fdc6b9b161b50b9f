// Cells and fields: hit tests, edges, selection and their pixels.
#include "board/RectField.h"
#include "platform/ImageRaster.h"

#include <gtest/gtest.h>

// Checks how cells and fields turn pixel coordinates into cells, edges and colours, and what they
// paint into an in-memory raster. A fresh cell is ten pixels wide and high and counts the points
// one to ten past its origin, so a shared border point belongs to one cell; a field takes in both
// its outer edges and so has points that lie in no cell. Points are passed as x, y, but cells are
// addressed as row, column. The drawing tests give the field a canvas over the raster before Draw,
// then read single pixels.
TEST(RectCell, ContainsIsShiftedOnePixelRightAndDown) {
    TRectCell cell;
    TRectCell right;
    right.SetPosition(10, 0);
    EXPECT_TRUE(cell.Contains(10, 10));
    EXPECT_TRUE(cell.Contains(1, 1));
    EXPECT_FALSE(cell.Contains(0, 5));
    EXPECT_FALSE(cell.Contains(11, 5));
    EXPECT_TRUE(right.Contains(11, 5));
}

// The horizontal bands are tried first, so the corner (1, 1) gives sideLeft and not sideTop. Left
// is x 1 to 4 and right x 6 to 10; x = 5 is in neither, and only there does y decide.
TEST(RectCell, EdgeAtFindsTheBandsLeftAndRightFirst) {
    TRectCell cell;
    const struct {
        int x, y, side;
    } cases[] = {{1, 5, sideLeft},    {4, 5, sideLeft}, {5, 5, sideNone},   {6, 5, sideRight},
                 {10, 5, sideRight},  {5, 1, sideTop},  {5, 6, sideBottom}, {1, 1, sideLeft},
                 {10, 10, sideRight}, {0, 5, sideNone}, {11, 5, sideNone}};
    for (const auto& c : cases)
        EXPECT_EQ(cell.EdgeAt(c.x, c.y), c.side) << c.x << "," << c.y;

    cell.SetScale(2); // bands stay five pixels whatever the zoom
    // At zoom 2 the cell is 20 pixels wide: x = 5 is just past the left band, and the right band
    // is x 16 to 20.
    EXPECT_EQ(cell.EdgeAt(5, 10), sideNone);
    EXPECT_EQ(cell.EdgeAt(16, 10), sideRight);
}

TEST(RectCell, EdgesOutsideTheFourSidesAreIgnored) {
    TRectCell cell;
    cell.SetEdge(7, true);
    EXPECT_FALSE(cell.GetEdge(7));
    cell.SetEdge(sideBottom, true);
    EXPECT_TRUE(cell.BottomEdge);
    EXPECT_TRUE(cell.GetEdge(sideBottom));
}

TEST(RectField, OneMarkedCellIsABlackRingInsideTheFrame) {
    TImageRaster img(32, 32, clDarkGrey);
    TCanvas canvas(img);
    TRectField field;
    field.SetCanvas(&canvas);
    field.SetPosition(10, 10);
    // Relies on the side constants being consecutive from sideLeft to sideBottom.
    for (int side = sideLeft; side <= sideBottom; ++side)
        field.SetEdge(0, 0, side, true);
    field.Draw();

    for (int i = 10; i <= 19; ++i)
        for (int j = 10; j <= 19; ++j) {
            // The cell covers 10 to 19 and a marked edge is two pixels thick, so the ring is 10,
            // 11 and 18, 19 on both axes.
            const bool outer = i <= 11 || i >= 18 || j <= 11 || j >= 18;
            if (outer) {
                EXPECT_EQ(img.Pixel(i, j), clBlack) << i << "," << j;
            }
        }
    EXPECT_EQ(img.Pixel(12, 12), clWhite);
    EXPECT_EQ(img.Pixel(17, 17), clWhite);
    // The frame adds two black pixels outside the cell on each side, which leaves 7 and 22 as
    // background.
    for (int k : {8, 9, 20, 21}) {
        EXPECT_EQ(img.Pixel(k, 15), clBlack) << "column " << k;
        EXPECT_EQ(img.Pixel(15, k), clBlack) << "row " << k;
    }
    EXPECT_EQ(img.Pixel(7, 15), clDarkGrey);
    EXPECT_EQ(img.Pixel(22, 15), clDarkGrey);
}

TEST(RectField, CellsHaveAGreyOutlineAndTheirColourInside) {
    TImageRaster img(40, 30, clDarkGrey);
    TCanvas canvas(img);
    TRectField field;
    field.Resize(1, 2);
    field.SetCanvas(&canvas);
    field.SetPosition(5, 5);
    field.SetBaseColor(0, 1, clLightGreen);
    field.Draw();
    EXPECT_EQ(img.Pixel(5, 5), clGrey);   // first cell's corner
    EXPECT_EQ(img.Pixel(14, 10), clGrey); // its right outline
    EXPECT_EQ(img.Pixel(15, 10), clGrey); // the next cell's left outline: a two-pixel line
    EXPECT_EQ(img.Pixel(6, 13), clWhite);
    // Column 1 starts at x = 5 + 10 = 15, so 16 is its first pixel inside the outline; it ends at
    // 24, and the frame begins at 25.
    EXPECT_EQ(img.Pixel(16, 13), clLightGreen);
    EXPECT_EQ(img.Pixel(25, 10), clBlack); // frame right of the field
}

TEST(RectField, SelectionHighlightsOneCellAtATime) {
    TRectField field;
    field.Resize(2, 2);
    field.SelectAt(0, 0); // the field's top left pixel lies in no cell
    EXPECT_EQ(field.GetSelRow(), 0);
    EXPECT_EQ(field.GetColor(0, 0), clWhite);

    field.SelectAt(15, 15);
    EXPECT_EQ(field.GetSelRow(), 1);
    EXPECT_EQ(field.GetSelCol(), 1);
    EXPECT_EQ(field.GetColor(1, 1), clLightGrey);

    // x = 5 falls in column 0 and y = 15 in row 1; the cell left behind gets its base colour back.
    field.SelectAt(5, 15);
    EXPECT_EQ(field.GetColor(1, 1), clWhite);
    EXPECT_EQ(field.GetColor(1, 0), clLightGrey);
    EXPECT_EQ(field.GetSelCol(), 0);

    field.SelectAt(10, 10); // the shared corner belongs to the upper left cell
    EXPECT_EQ(field.GetSelRow(), 0);
    EXPECT_EQ(field.GetSelCol(), 0);

    field.SetBaseColor(0, 0, clBlue); // a new base colour drops the highlight
    EXPECT_EQ(field.GetColor(0, 0), clBlue);
}

TEST(RectField, PickLetterOnlyFromLightGreenCells) {
    TRectField bar;
    bar.Resize(1, 3);
    for (int i = 0; i < 3; ++i)
        bar.SetLetter(0, i, char('1' + i));
    bar.SetBaseColor(0, 0, clLightGreen);
    bar.SetBaseColor(0, 1, clLightRed);
    EXPECT_EQ(bar.PickLetter(5, 5), '1');
    EXPECT_EQ(bar.PickLetter(15, 5), ' ');
    EXPECT_EQ(bar.PickLetter(25, 5), ' '); // white
    EXPECT_EQ(bar.PickLetter(0, 5), ' ');  // in the field, in no cell
    // PickColor does not filter by colour, and a point in no cell gives white, the same answer as
    // a plain cell.
    EXPECT_EQ(bar.PickColor(15, 5), clLightRed);
    EXPECT_EQ(bar.PickColor(0, 0), clWhite);
}

TEST(RectField, ContainsIncludesBothEdges) {
    TRectField field;
    field.Resize(2, 3);
    field.SetPosition(4, 6);
    // Three columns by two rows make 30 by 20 pixels, so x runs from 4 to 34 and y from 6 to 26,
    // both ends included.
    EXPECT_TRUE(field.Contains(4, 6));
    EXPECT_TRUE(field.Contains(34, 26));
    EXPECT_FALSE(field.Contains(3, 10));
    EXPECT_FALSE(field.Contains(35, 10));
    EXPECT_FALSE(field.Contains(10, 27));
}

TEST(RectField, ResizeMakesFreshUnselectedCells) {
    TRectField field;
    field.SetScale(2);
    field.SetPosition(10, 20);
    field.SelectAt(15, 25);
    field.SetLetter(0, 0, 'A');
    field.SetEdge(0, 0, sideTop, true);
    field.Resize(3, 2);
    // The old selection was also (0, 0); it is the white colour checked below that shows the
    // highlight is gone.
    EXPECT_EQ(field.GetSelRow(), 0);
    EXPECT_EQ(field.GetSelCol(), 0);
    ASSERT_EQ(field.Cells.size(), 3u);
    const TRectCell& cell = field.Cells[2][1];
    EXPECT_EQ(cell.X, 10 + 20); // laid out with the field's zoom
    EXPECT_EQ(cell.Y, 20 + 40);
    EXPECT_EQ(field.GetLetter(0, 0), ' ');
    EXPECT_EQ(field.Cells[0][0].Color, clWhite);
    EXPECT_FALSE(field.Cells[0][0].TopEdge);
    EXPECT_EQ(field.Cells[0][0].FontColor, clDarkRed);
}
