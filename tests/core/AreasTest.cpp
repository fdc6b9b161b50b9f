// Number Place areas: painting, validation, borders and tints.
#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

// A 4 x 4 Number Place puzzle of "ABCD" in NP-Edit mode.
TPuzzle Painting() {
    TPuzzle p = MakePuzzle("ABCD");
    p.SetNumberPlace(true);
    p.SetMode(modeNPEdit);
    return p;
}

// Paints with colour k by picking bar cell k, then clicking the cells.
void Paint(TPuzzle& p, int k, std::initializer_list<std::pair<int, int>> cells) {
    ClickBar(p, k);
    for (auto [r, c] : cells)
        ClickCell(p, r, c);
}

void PaintQuarters(TPuzzle& p) {
    Paint(p, 0, {{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    Paint(p, 1, {{0, 2}, {0, 3}, {1, 2}, {1, 3}});
    Paint(p, 2, {{2, 0}, {2, 1}, {3, 0}, {3, 1}});
    Paint(p, 3, {{2, 2}, {2, 3}, {3, 2}, {3, 3}});
}

} // namespace

TEST(Areas, APaintingBecomesAreasWithBorders) {
    TPuzzle p = Painting();
    EXPECT_EQ(p.AlphabetBar.Cells[0][2].BaseColor, AreaColors[2]);
    PaintQuarters(p);
    EXPECT_EQ(p.Board.Cells[3][3].BaseColor, AreaColors[3]);
    EXPECT_EQ(p.Board.GetSelRow(), 0); // painting never selects
    ASSERT_TRUE(p.CheckAreaPaint());
    p.AreasFromPaint();
    EXPECT_EQ(p.Areas, Grid({"AABB", "AABB", "CCDD", "CCDD"}));

    p.MarkAreaBorders();
    const TRectCell& inner = p.Board.Cells[0][1];
    EXPECT_TRUE(inner.TopEdge);
    EXPECT_TRUE(inner.RightEdge);
    EXPECT_TRUE(inner.BottomEdge == false);
    EXPECT_FALSE(inner.LeftEdge);
    EXPECT_TRUE(p.Board.Cells[0][2].LeftEdge);
    EXPECT_TRUE(p.Board.Cells[1][0].BottomEdge);
    EXPECT_TRUE(p.Board.Cells[2][0].TopEdge);
}

TEST(Areas, PaintingsThatAreRejectedOrAccepted) {
    TPuzzle p = Painting();
    PaintQuarters(p);
    Paint(p, 3, {});
    // The bar's first pixel column lies in no cell and picks white...
    p.ClickAt(p.AlphabetBar.Left, p.AlphabetBar.Top + 5, TMouseButton::Left);
    EXPECT_EQ(p.PaintColor, clWhite);
    ClickCell(p, 3, 3); // ...so the next click erases
    EXPECT_EQ(p.Board.Cells[3][3].BaseColor, clWhite);
    EXPECT_FALSE(p.CheckAreaPaint());

    Paint(p, 0, {{3, 3}}); // area 0 with five cells
    EXPECT_FALSE(p.CheckAreaPaint());

    ClickCell(p, 3, 3, TMouseButton::Right); // unpaints
    EXPECT_EQ(p.Board.Cells[3][3].BaseColor, clWhite);
    Paint(p, 3, {{3, 3}});
    EXPECT_TRUE(p.CheckAreaPaint());

    // Two disconnected groups of one colour form a single area.
    Paint(p, 0, {{3, 3}});
    Paint(p, 3, {{0, 0}});
    EXPECT_TRUE(p.CheckAreaPaint());
    p.AreasFromPaint();
    EXPECT_EQ(p.Areas[0][0], 'D');
    EXPECT_EQ(p.Areas[3][3], 'A');
}

TEST(Areas, DuplicateColoursCountForBothAndTheLastWins) {
    const TAreaColors saved = AreaColors;
    AreaColors[1] = AreaColors[0];
    TPuzzle p = MakePuzzle("AB");
    p.SetNumberPlace(true);
    p.SetMode(modeNPEdit);
    // Two cells of the shared colour bring both counters to 2, so the two white cells pass.
    Paint(p, 0, {{0, 0}, {0, 1}});
    EXPECT_TRUE(p.CheckAreaPaint());
    p.AreasFromPaint();
    EXPECT_EQ(p.Areas, Grid({"BB", "--"}));
    Paint(p, 1, {{1, 0}});
    EXPECT_FALSE(p.CheckAreaPaint());
    AreaColors = saved;
}

TEST(Areas, TintingByModeAndChoice) {
    TPuzzle p = MakePuzzle("AB");
    p.SetNumberPlace(true);
    p.Areas = Grid({"AB", "B-"});
    p.Board.SetBaseColor(1, 1, 0x123456);

    p.TintAreas(); // Edit mode, coloured areas off: white
    EXPECT_EQ(p.Board.Cells[0][0].BaseColor, clWhite);
    p.SetColoredAreas(true);
    EXPECT_EQ(p.Board.Cells[0][0].BaseColor, AreaColors[0]);
    EXPECT_EQ(p.Board.Cells[0][1].Color, AreaColors[1]);
    EXPECT_EQ(p.Board.Cells[1][1].BaseColor, clWhite); // in no area: kept as it was

    p.SetColoredAreas(false);
    p.Mode = modeNPEdit;
    p.TintAreas();
    EXPECT_EQ(p.Board.Cells[1][0].BaseColor, AreaColors[1]);

    p.SetNumberPlace(false);
    p.TintAreas();
    EXPECT_EQ(p.Board.Cells[1][0].BaseColor, clWhite);
}

TEST(Areas, BordersOfOneCellAndOfNoArea) {
    TPuzzle one = MakePuzzle("A");
    one.MarkAreaBorders();
    for (int side = sideLeft; side <= sideBottom; ++side)
        EXPECT_TRUE(one.Board.Cells[0][0].GetEdge(side));

    TPuzzle p = MakePuzzle("AB");
    p.Areas = Grid({"--", "--"}); // all in "no area": inner borders unmarked
    p.MarkAreaBorders();
    EXPECT_FALSE(p.Board.Cells[0][0].RightEdge);
    EXPECT_TRUE(p.Board.Cells[0][1].RightEdge);
}
