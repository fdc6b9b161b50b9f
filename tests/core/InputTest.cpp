// Board input: selection, entries from the bar, clearing and the candidate tints.
#include "Fixtures.h"
#include "platform/Errors.h"
#include "platform/ImageRaster.h"

#include <gtest/gtest.h>

namespace {

// A 3 x 3 puzzle of "123" in Play mode with a given 2 at (1,1).
TPuzzle PlayPuzzle() {
    TPuzzle p = MakePuzzle("123");
    SetRows(p, {"---", "-2-", "---"});
    p.SetMode(modePlay);
    return p;
}

} // namespace

TEST(Input, TintsShowWhatTheSelectedCellMayTakeAndOnlyGreenEnters) {
    TPuzzle p = MakePuzzle("123");
    EXPECT_EQ(Tints(p), "WWW");
    ClickBar(p, 0); // white: nothing
    EXPECT_EQ(Rows(p)[0], "---");

    ClickCell(p, 0, 0);
    EXPECT_EQ(Tints(p), "GGG");
    EXPECT_EQ(p.Board.Cells[0][0].Color, clLightGrey);
    ClickBar(p, 0);
    EXPECT_EQ(Rows(p)[0], "1--");
    EXPECT_EQ(Tints(p), "GGG"); // not recomputed after an entry
    ClickBar(p, 2);             // replaces
    EXPECT_EQ(Rows(p)[0], "3--");

    ClickCell(p, 0, 1);
    EXPECT_EQ(Tints(p), "GGR");
    ClickBar(p, 2); // light red: nothing
    EXPECT_EQ(Rows(p)[0], "3--");
    ClickBar(p, 0, TMouseButton::Right);  // right and middle buttons on the bar
    ClickBar(p, 0, TMouseButton::Middle); // do nothing
    ClickCell(p, 2, 2, TMouseButton::Middle);
    EXPECT_EQ(Rows(p)[0], "3--");
    EXPECT_EQ(p.Board.GetSelCol(), 1);
}

TEST(Input, GivensCannotBeOverwrittenOrClearedInPlay) {
    TPuzzle p = PlayPuzzle();
    ClickCell(p, 1, 1);
    EXPECT_EQ(Tints(p), "RBR");
    ClickBar(p, 1);
    ClickCell(p, 1, 1, TMouseButton::Right);
    EXPECT_EQ(Rows(p)[1], "-2-");
    EXPECT_EQ(p.Board.GetSelRow(), 1);

    ClickCell(p, 0, 0);
    ClickBar(p, 0);
    EXPECT_EQ(Rows(p)[0], "1--");
    ClickCell(p, 0, 0, TMouseButton::Right);
    EXPECT_EQ(Rows(p)[0], "---");
    EXPECT_EQ(Tints(p), "GGG");
}

TEST(Input, ClicksOnTheBoardsFirstPixelsKeepTheSelection) {
    TPuzzle p = PlayPuzzle();
    ClickCell(p, 2, 0);
    ClickBar(p, 2);
    EXPECT_EQ(Rows(p)[2], "3--");

    p.ClickAt(0, 25, TMouseButton::Left); // leftmost pixel column: in the board, in no cell
    EXPECT_EQ(p.Board.GetSelRow(), 2);
    EXPECT_EQ(Tints(p), "GGG");
    p.ClickAt(15, 0, TMouseButton::Right); // topmost pixel row: clears the old selection
    EXPECT_EQ(Rows(p)[2], "---");
    EXPECT_EQ(p.Board.GetSelRow(), 2);
    EXPECT_EQ(p.Board.GetSelCol(), 0);
}

TEST(Input, EditModeTestsAgainstTheGivensEnteredSoFar) {
    TPuzzle p = MakePuzzle("123");
    SetRows(p, {"1--", "---", "---"});
    ClickCell(p, 0, 0, TMouseButton::Right); // any cell can be cleared in Edit
    EXPECT_EQ(Rows(p)[0], "---");
    SetRows(p, {"1--", "---", "---"});
    ClickCell(p, 2, 0);
    EXPECT_EQ(Tints(p), "RGG");
}

TEST(Input, TrySymbolPutsTheCellBackAlsoOnAConversionError) {
    TPuzzle p = MakePuzzle("1A3");
    p.SetLineMagic(true);
    p.SetMagicSum(4);
    SetRows(p, {"-3-", "---", "---"});
    EXPECT_TRUE(p.TrySymbol(0, 0, '3') == false); // row conflict, found before the sums
    EXPECT_THROW(p.TrySymbol(0, 0, 'A'), ConversionError);
    EXPECT_EQ(p.BoardLetter(0, 0), ' ');
    EXPECT_FALSE(p.TrySymbol(0, 0, '1')); // 1 + 3 = 4 on an unmarked pair

    // A click whose tints fail: the selection is made, the cell the click cleared stays
    // cleared, the board is otherwise untouched, and the bar allows nothing.
    SetRows(p, {"13-", "---", "--1"});
    ClickCell(p, 2, 2);
    EXPECT_THROW(ClickCell(p, 0, 0, TMouseButton::Right), ConversionError);
    EXPECT_EQ(p.Board.GetSelRow(), 0);
    EXPECT_EQ(Rows(p), (std::vector<std::string>{"-3-", "---", "--1"}));
    EXPECT_EQ(Tints(p), "RRR");
}

// A check that cannot be made allows nothing: the green tints of an earlier cell do not stay
// behind, so no entry from the bar can break a rule. The bar is drawn so.
TEST(Input, AFailedCheckLeavesNoSymbolAllowed) {
    TImageRaster image(120, 120);
    TCanvas canvas(image);
    TPuzzle p = MakePuzzle("AB"); // a Line Magic puzzle of letters, as a file can make one
    p.SetCanvas(&canvas);
    p.SetLineMagic(true);
    p.SetMagicSum(3);
    p.SetMode(modePlay);
    ClickCell(p, 0, 0);
    EXPECT_EQ(Tints(p), "GG"); // nothing to add up yet
    ClickBar(p, 0);
    EXPECT_EQ(Rows(p)[0], "A-");
    EXPECT_THROW(ClickCell(p, 0, 1), ConversionError); // A beside every trial symbol
    EXPECT_EQ(Tints(p), "RR");
    const TPoint bar = p.AlphabetBar.CellCenter(0, 0);
    EXPECT_EQ(image.Pixel(bar.X - 3, bar.Y - 3), clLightRed);
    ClickBar(p, 0);
    EXPECT_EQ(Rows(p)[0], "A-"); // not "AA", twice in one row
}
