// The modes and the grid transfers between them.
#include "Fixtures.h"

#include <gtest/gtest.h>

namespace {

// "123" with givens 1 at (0,0) and 2 at (1,1), in Play mode, the player's 3 at (0,1).
TPuzzle Playing() {
    TPuzzle p = MakePuzzle("123");
    SetRows(p, {"1--", "-2-", "---"});
    p.SetMode(modePlay);
    p.SetBoardLetter(0, 1, '3');
    return p;
}

} // namespace

TEST(Modes, EditToPlayMakesTheBoardTheGivensInBlue) {
    const TPuzzle p = Playing();
    EXPECT_EQ(p.Mode, modePlay);
    EXPECT_EQ(p.Givens, Grid({"1--", "-2-", "---"}));
    EXPECT_EQ(p.Board.Cells[0][0].FontColor, clBlue);
    EXPECT_EQ(p.Board.Cells[0][2].FontColor, clDarkRed);
    EXPECT_EQ(p.AlphabetBar.GetLetter(0, 2), '3');
    EXPECT_EQ(Tints(p), "BRR"); // the selection (0,0) holds the given 1
    EXPECT_EQ(p.Buffer, Grid({"1--", "-2-", "---"}));
}

TEST(Modes, PlayToEditKeepsOnlyTheGivensInDarkRed) {
    TPuzzle p = Playing();
    p.SetMode(modeEdit);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"1--", "-2-", "---"}));
    EXPECT_EQ(p.Givens, Grid({"---", "---", "---"}));
    EXPECT_EQ(p.Board.Cells[1][1].FontColor, clDarkRed);
    EXPECT_EQ(Tints(p), "WWW");
}

TEST(Modes, NPEditShowsThePaletteAndNoMarks) {
    TPuzzle p = Playing();
    p.SetNumberPlace(true);
    p.Areas = Grid({"112", "132", "332"});
    p.MarkAreaBorders();
    p.PaintColor = 0x123456;
    p.SetMode(modeNPEdit);
    EXPECT_EQ(p.Mode, modeNPEdit);
    EXPECT_EQ(p.PaintColor, clWhite);
    EXPECT_EQ(p.AlphabetBar.Cells[0][1].Color, AreaColors[1]);
    EXPECT_EQ(p.AlphabetBar.GetLetter(0, 1), ' ');
    EXPECT_EQ(Rows(p)[0], "1--"); // the givens, without the player's symbols
    for (const auto& row : p.Board.Cells)
        for (const TRectCell& cell : row)
            EXPECT_FALSE(cell.TopEdge || cell.RightEdge || cell.BottomEdge || cell.LeftEdge);
    // Inside SetMode the tinting still saw Play mode: white until tinted again.
    EXPECT_EQ(p.Board.Cells[0][0].BaseColor, clWhite);
    p.TintAreas();
    EXPECT_EQ(p.Board.Cells[0][0].BaseColor, AreaColors[0]);
}

TEST(Modes, LMEditAndUnknownModesChangeNothingElse) {
    TPuzzle p = Playing();
    const std::string tints = Tints(p);
    p.SetMode(modeLMEdit);
    EXPECT_EQ(p.Mode, modeLMEdit);
    EXPECT_EQ(Rows(p)[0], "1--");
    EXPECT_EQ(Tints(p), tints);
    EXPECT_EQ(p.Board.Cells[0][0].FontColor, clBlue);

    p.SetMode(7);
    EXPECT_EQ(p.Mode, modeLMEdit);
}

TEST(Modes, CopyAndPasteOnlyWhilePlaying) {
    TPuzzle p = Playing();
    p.CopyBoard();
    p.SetBoardLetter(2, 2, '1');
    p.PasteBoard();
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"13-", "-2-", "---"}));

    p.SetBoardLetter(2, 2, '1');
    p.ResetToGivens(); // also copies: a paste now gives back the givens
    EXPECT_EQ(Rows(p)[0], "1--");
    p.SetBoardLetter(2, 2, '3');
    p.PasteBoard();
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"1--", "-2-", "---"}));

    TPuzzle edit = MakePuzzle("12");
    SetRows(edit, {"1-", "--"});
    edit.CopyBoard();
    EXPECT_EQ(edit.Buffer, Grid({"--", "--"}));
    edit.Buffer = Grid({"22", "22"});
    edit.PasteBoard();
    EXPECT_EQ(Rows(edit), (std::vector<std::string>{"1-", "--"}));
}

TEST(Modes, StoredSolutionIsShownWithTheGivensStillBlue) {
    TPuzzle p = Playing();
    SetRows(p, {"132", "321", "213"});
    p.StoreSolution();
    p.ResetToGivens();
    p.ShowStoredSolution();
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"132", "321", "213"}));
    EXPECT_EQ(p.Board.Cells[0][0].FontColor, clBlue);
    EXPECT_EQ(p.Board.Cells[0][1].FontColor, clDarkRed);
    EXPECT_EQ(p.Mode, modePlay);
}
