// The modes and the grid transfers between them.
#include "Fixtures.h"
#include "PuzzleState.h"
#include "platform/Errors.h"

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

// The tints follow the solution shown, so that an entry from the bar cannot break a rule
// against one of its symbols.
TEST(Modes, TheTintsFollowTheShownSolution) {
    TPuzzle p = MakePuzzle("123");
    p.SetMode(modePlay);
    SetRows(p, {"132", "321", "213"});
    p.StoreSolution();
    p.ResetToGivens();
    ClickCell(p, 0, 0);
    EXPECT_EQ(Tints(p), "GGG");
    p.ShowStoredSolution();
    EXPECT_EQ(Tints(p), "GRR");
    ClickBar(p, 1);
    EXPECT_EQ(Rows(p)[0], "132");
    EXPECT_TRUE(p.CheckRules(true));
}

// The operations that end by making the tints are all or nothing: when the tints' check raises
// (letters side by side in a Line Magic puzzle), the puzzle is as it was, and the bar allows
// nothing.
TEST(Modes, OperationsWhoseTintsFailChangeNothing) {
    TPuzzle edit = MakePuzzle("1A3");
    edit.SetLineMagic(true);
    edit.SetMagicSum(9);
    SetRows(edit, {"-A-", "---", "---"});
    std::string before = PuzzleContent(edit);
    EXPECT_THROW(edit.EditPlayStep(), ConversionError); // Edit to Play: 1 beside A at (0,0)
    EXPECT_EQ(PuzzleContent(edit), before);
    EXPECT_EQ(edit.Mode, modeEdit);
    EXPECT_EQ(Tints(edit), "RRR");

    TPuzzle play = MakePuzzle("1A3");
    play.SetLineMagic(true);
    play.SetMagicSum(9);
    play.SetMode(modePlay); // an empty board passes
    play.Givens = Grid({"-A-", "---", "---"});
    play.Solution = Grid({"3A1", "---", "---"});
    play.Buffer = play.Givens;
    SetRows(play, {"---", "-3-", "---"});
    before = PuzzleContent(play);
    EXPECT_THROW(play.ResetToGivens(), ConversionError);
    EXPECT_EQ(PuzzleContent(play), before);
    EXPECT_THROW(play.PasteBoard(), ConversionError);
    EXPECT_EQ(PuzzleContent(play), before);
    EXPECT_THROW(play.ShowStoredSolution(), ConversionError);
    EXPECT_EQ(PuzzleContent(play), before);
    EXPECT_EQ(Tints(play), "RRR");
}

TEST(Modes, TheEditPlayStepGoesRoundByTheConditions) {
    TPuzzle p = Playing();
    p.SetHasSolution(true);
    ASSERT_TRUE(p.EditPlayStep());
    EXPECT_EQ(p.Mode, modeEdit);
    EXPECT_FALSE(p.HasSolution);
    ASSERT_TRUE(p.EditPlayStep());
    EXPECT_EQ(p.Mode, modePlay);

    p.SetLineMagic(true);
    ASSERT_TRUE(p.EditPlayStep());
    EXPECT_EQ(p.Mode, modeLMEdit);
    ASSERT_TRUE(p.EditPlayStep());
    EXPECT_EQ(p.Mode, modeEdit);
    ASSERT_TRUE(p.EditPlayStep());

    // Number Place wins over Line Magic; NP-Edit is left only with a valid painting.
    p.SetNumberPlace(true);
    ASSERT_TRUE(p.EditPlayStep());
    EXPECT_EQ(p.Mode, modeNPEdit);
    const std::string before = PuzzleContent(p);
    EXPECT_FALSE(p.EditPlayStep()); // nothing painted
    EXPECT_EQ(PuzzleContent(p), before);
}
