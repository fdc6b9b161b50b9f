// The puzzle model: dimension, geometry and the alphabet bar.
#include "Fixtures.h"
#include "platform/ImageRaster.h"

#include <gtest/gtest.h>

TEST(Puzzle, StartsAsOneBlankCellInEditMode) {
    const TPuzzle p;
    EXPECT_EQ(p.Dim, 1);
    EXPECT_EQ(p.Scale, 1);
    // Cells are 10 pixels per zoom step, so the single-row board is 10 high and the bar starts 2
    // pixels below it, at 12.
    EXPECT_EQ(p.Left, 0);
    EXPECT_EQ(p.Top, 0);
    EXPECT_EQ(p.Mode, modeEdit);
    EXPECT_EQ(p.MagicSum, 0);
    EXPECT_FALSE(p.HasSolution || p.NumbersAlphabet || p.ColoredAreas || p.Diagonals ||
                 p.NumberPlace || p.LineMagic);
    EXPECT_EQ(p.PaintColor, clWhite);
    EXPECT_EQ(p.Canvas, nullptr);
    EXPECT_EQ(p.BoardLetter(0, 0), ' ');
    EXPECT_EQ(p.Board.Cells[0][0].Color, clWhite);
    EXPECT_EQ(p.AlphabetBar.Cells[0][0].X, 0);
    // 100 is five cell rows of 20: four of the board and one for the bar. The 2-pixel gap is not
    // counted, although the bar starts at 82.
    EXPECT_EQ(p.AlphabetBar.Cells[0][0].Y, 12);
}

TEST(Puzzle, GeometryFollowsDimensionAndZoom) {
    TPuzzle p;
    p.NewEmpty(4);
    p.SetZoom(2);
    // 80 is 4 columns of 10 pixels at zoom 2.
    EXPECT_EQ(p.GetWidth(), 80);
    EXPECT_EQ(p.GetHeight(), 100);
    EXPECT_EQ(p.AlphabetBar.Top, 82);

    p.SetPosition(7, 9);
    p.SetZoom(3); // keeps the corner, moves the bar
    EXPECT_EQ(p.Left, 7);
    EXPECT_EQ(p.Top, 9);
    EXPECT_EQ(p.Board.Cells[1][2].X, 7 + 60);
    EXPECT_EQ(p.AlphabetBar.Top, 9 + 120 + 2);
    EXPECT_EQ(p.AlphabetBar.Cells[0][3].X, 7 + 90);

    // The right edge is inside; of the two rows between board and bar, the upper one
    // belongs to the board and the lower one to neither field.
    EXPECT_TRUE(p.Contains(7 + 120, 20));
    // The board spans x from 7 to 127, so 6 is the first column outside on the left.
    EXPECT_FALSE(p.Contains(6, 20));
    EXPECT_TRUE(p.Contains(20, 9 + 120));
    EXPECT_FALSE(p.Contains(20, 9 + 121));
    EXPECT_TRUE(p.Contains(20, 9 + 122));
}

TEST(Puzzle, NewDimensionBlanksEveryGridAndKeepsZoomCanvasModeAndFlags) {
    TImageRaster img(200, 200);
    TCanvas canvas(img);
    TPuzzle p = MakePuzzle("ABC");
    p.SetCanvas(&canvas);
    p.SetZoom(2);
    p.Givens[1][1] = 'A';
    p.Areas[0][0] = 'B';
    p.Links[0][0] = 3;
    // At zoom 2 a cell is 20 pixels wide, so (25, 25) selects row 1, column 1. The selection must
    // leave (0,0) here, or the later check that it returns there would prove nothing.
    p.Board.SelectAt(25, 25);
    p.SetDiagonals(true);
    p.SetMagicSum(9);
    p.SetMode(modeLMEdit);

    p.NewEmpty(5);
    EXPECT_EQ(p.Dim, 5);
    // The alphabet goes blank too, one space for each of the five symbols.
    EXPECT_EQ(p.Alphabet, std::string(5, ' '));
    for (const TCharGrid* g : {&p.Givens, &p.Solution, &p.Buffer, &p.Areas}) {
        ASSERT_EQ(g->size(), 5u);
        for (const std::string& row : *g)
            EXPECT_EQ(row, std::string(5, ' '));
    }
    for (const auto& row : p.Links)
        EXPECT_EQ(row, std::vector<std::int32_t>(5, 0));
    EXPECT_EQ(p.Board.GetSelRow(), 0);
    EXPECT_EQ(p.Board.GetSelCol(), 0);
    // Cell (4,4) did not exist in the 3 x 3 puzzle, so its scale and canvas must have been handed
    // to newly made cells.
    EXPECT_EQ(p.Board.Cells[4][4].Scale, 2);
    EXPECT_EQ(p.Board.Cells[4][4].Canvas, &canvas);
    EXPECT_EQ(p.AlphabetBar.Cells[0][4].Canvas, &canvas);
    EXPECT_EQ(p.Mode, modeLMEdit);
    EXPECT_TRUE(p.Diagonals);
    EXPECT_EQ(p.MagicSum, 9);
}

TEST(Puzzle, BlankAlphabetBarIsWhiteOrThePalette) {
    TPuzzle p = MakePuzzle("1234567890");
    p.BlankAlphabetBar(true);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(p.AlphabetBar.Cells[0][i].BaseColor, AreaColors[i]);
        EXPECT_EQ(p.AlphabetBar.Cells[0][i].Color, AreaColors[i]);
        EXPECT_EQ(p.AlphabetBar.GetLetter(0, i), ' ');
    }
    p.BlankAlphabetBar(false);
    // Blanking clears the bar's cells but not the alphabet itself, which is why the letters can be
    // brought back here.
    p.ShowAlphabet();
    EXPECT_EQ(Tints(p), "WWWWWWWWWW");
    EXPECT_EQ(p.AlphabetBar.GetLetter(0, 9), '0');
}
