// The Edit/Play command through every mode.
#include "WindowTest.h"

#include "ui/Unit2.h"

#include <QAction>
#include <QMenu>

TEST_F(WindowTest, GivensEnteredInEditBecomeBlueInPlay) {
    Start();
    Enter(0, 0, '1');
    EXPECT_EQ(BoardText(), "1---/----/----/----");
    EXPECT_GT(PixelsOf(0, 0, clDarkRed), 10);
    // The selected cell is light grey; a symbol already in the row is light red in the bar,
    // and a click on it enters nothing.
    ClickCell(0, 1);
    EXPECT_EQ(CellColor(0, 1), clLightGrey);
    EXPECT_EQ(BarColor(0), clLightRed);
    EXPECT_EQ(BarColor(1), clLightGreen);
    ClickBar(0);
    EXPECT_EQ(BoardText(), "1---/----/----/----");
    ClickBar(1);
    EXPECT_EQ(BoardText(), "12--/----/----/----");

    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "Play");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Edit");
    EXPECT_TRUE(MainForm->Save1->isEnabled());
    EXPECT_TRUE(MainForm->SaveProgress1->isEnabled());
    EXPECT_TRUE(MainForm->Reset->isEnabled());
    EXPECT_EQ(PixelsOf(0, 0, clDarkRed), 0);
    EXPECT_GT(PixelsOf(0, 0, clBlue), 10);

    // A given can be neither cleared nor overwritten; the player's symbols can.
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(BoardText(), "12--/----/----/----");
    EXPECT_EQ(BarColor(0), clLightBlue);
    Enter(1, 0, '3');
    EXPECT_GT(PixelsOf(1, 0, clDarkRed), 10);
    ClickCell(1, 0, Qt::RightButton);
    EXPECT_EQ(BoardText(), "12--/----/----/----");

    // Back to Edit: the givens are dark red again and can be changed.
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "Edit");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Play");
    EXPECT_FALSE(MainForm->Save1->isEnabled());
    EXPECT_GT(PixelsOf(0, 0, clDarkRed), 10);
}

TEST_F(WindowTest, NumberPlaceCycleChecksThePaintedAreas) {
    Start();
    NewPuzzle(2, "12", 1);
    EXPECT_EQ(Panel(1), "NP-Edit");
    EXPECT_EQ(Panel(0), "2x2");
    EXPECT_EQ(Hint(), "Number Place");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Edit");
    EXPECT_FALSE(MainForm->Settings1->isEnabled());
    EXPECT_EQ(BarColor(0), AreaColors[0]);
    EXPECT_EQ(BarColor(1), AreaColors[1]);
    EXPECT_EQ(CellColor(0, 0), clWhite);

    // Half the board painted: the areas are refused and the painting stays.
    ClickBar(0);
    ClickCell(0, 0);
    ClickCell(0, 1);
    EXPECT_EQ(CellColor(0, 1), AreaColors[0]);
    Menu(MainForm->EditPlay);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Number place condition error!");
    EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::Ok);
    EXPECT_EQ(Panel(1), "NP-Edit");
    EXPECT_EQ(CellColor(0, 1), AreaColors[0]);

    ClickBar(1);
    ClickCell(1, 0);
    ClickCell(1, 1);
    ClickCell(1, 1, Qt::RightButton); // unpaints
    EXPECT_EQ(CellColor(1, 1), clWhite);
    ClickCell(1, 1);
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Panel(1), "Edit");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Play");
    EXPECT_TRUE(MainForm->Settings1->isEnabled());
    EXPECT_EQ(Puzzle->Areas[0], "11");
    EXPECT_EQ(Puzzle->Areas[1], "22");
    // Coloured areas are off: white cells, and the border between the areas drawn thick.
    EXPECT_EQ(CellColor(0, 0), clWhite);
    const TRectCell& upper = Puzzle->Board.Cells[0][0];
    EXPECT_EQ(Pixel(upper.X + 15, upper.Y + 38), clBlack);
    EXPECT_EQ(Pixel(upper.X + 15, upper.Y + 41), clBlack);
    EXPECT_EQ(Pixel(upper.X + 15, upper.Y + 37), clWhite);

    Enter(0, 0, '1');
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "Play");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "NP-Edit");
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "NP-Edit");
    EXPECT_EQ(CellColor(0, 0), AreaColors[0]);
    EXPECT_EQ(CellColor(1, 0), AreaColors[1]);
    EXPECT_EQ(BoardText(), "1-/--");
}

TEST_F(WindowTest, LineMagicCycleTurnsMarksIntoLinks) {
    Start();
    NewPuzzle(3, "123", 2, "4");
    EXPECT_EQ(Panel(1), "LM-Edit");
    EXPECT_EQ(Hint(), "Diagonals\nLine Magic - 4");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Edit");
    EXPECT_EQ(Puzzle->GetMagicSum(), 4);

    // A click on the right band of the top left cell marks the pair with its neighbour.
    const TRectCell& cell = Puzzle->Board.Cells[0][0];
    Click(cell.X + 38, cell.Y + 20);
    EXPECT_EQ(Pixel(cell.X + 38, cell.Y + 20), clBlack);
    EXPECT_EQ(Pixel(cell.X + 41, cell.Y + 20), clBlack);
    // The centre of a cell and the board's outline do nothing.
    Click(cell.X + 20, cell.Y + 20);
    Click(cell.X + 2, cell.Y + 20);
    EXPECT_EQ(Pixel(cell.X + 1, cell.Y + 20), clWhite); // no mark on the left edge

    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "Edit");
    EXPECT_EQ(Puzzle->Links[0][0], 1);
    EXPECT_EQ(Puzzle->Links[0][1], 0);
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "Play");
    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "LM-Edit");
    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "LM-Edit");
    EXPECT_EQ(Pixel(cell.X + 38, cell.Y + 20), clBlack);
}

TEST_F(WindowTest, LeavingPlayForgetsTheSolutionAndTheFileName) {
    Start();
    Open(VELTRIX_DATA_DIR "/Puzzles/NumberPlace6.vtx");
    EXPECT_EQ(Title(), "Veltrix - NumberPlace6.vtx");
    EXPECT_EQ(Panel(2), "Solution");
    EXPECT_TRUE(MainForm->ShowSolution->isEnabled());

    Menu(MainForm->ShowSolution);
    EXPECT_EQ(BoardText(), "352614/614352/536241/241536/123465/465123");
    EXPECT_TRUE(Dialogs.Messages.empty());

    Menu(MainForm->EditPlay);
    EXPECT_EQ(Panel(1), "NP-Edit");
    EXPECT_EQ(Panel(2), "No solution");
    EXPECT_FALSE(MainForm->ShowSolution->isEnabled());
    EXPECT_EQ(Title(), "Veltrix - Unknown");
}

TEST_F(WindowTest, PopupMenuOpensOnlyOutsideTheFields) {
    Start();
    Enter(0, 0, '1');
    ClickCell(0, 0, Qt::RightButton); // clears the cell in Edit mode, no menu
    EXPECT_EQ(BoardText(), "----/----/----/----");
    EXPECT_FALSE(MainForm->PopupMenu1->isVisible());

    Click(5, 100, Qt::LeftButton);
    EXPECT_FALSE(MainForm->PopupMenu1->isVisible());
    Click(5, 100, Qt::RightButton);
    ASSERT_TRUE(MainForm->PopupMenu1->isVisible());
    EXPECT_EQ(MainForm->PopupMenu1->pos(), MainForm->ClientArea->mapToGlobal(QPoint(5, 100)));
    Popup(MainForm->Copy1); // does nothing outside Play
    EXPECT_FALSE(MainForm->PopupMenu1->isVisible());

    // In Play: copy, change the board, paste brings the copy back.
    Enter(0, 0, '1');
    Menu(MainForm->EditPlay);
    Enter(1, 0, '2');
    Click(5, 100, Qt::RightButton);
    Popup(MainForm->Copy1);
    ClickCell(1, 0, Qt::RightButton);
    Enter(1, 1, '3');
    EXPECT_EQ(BoardText(), "1---/-3--/----/----");
    Click(5, 100, Qt::RightButton);
    Popup(MainForm->Paste1);
    EXPECT_EQ(BoardText(), "1---/2---/----/----");
    EXPECT_GT(PixelsOf(1, 0, clDarkRed), 10);
}

// An error that escapes a user action is shown, with a full stop, and the program goes on; the
// bar then allows nothing, as the check failed, and shows so.
TEST_F(WindowTest, AnEscapingErrorIsShownAndTheProgramCarriesOn) {
    Start();
    // A Line Magic puzzle whose symbols are no digits: only a file can make one.
    WriteFile("Puzzles/letters.vtx",
              CrLf({"[BASIC]", "DIMENSION=2", "NUMBERS=ab", "[CONDITIONS]", "--", "--",
                    "DIAGONALS=YES", "[LINEMAGIC]", "MAGICSUM=3", "00", "00", "[END]"}));
    Open(Path("Puzzles/letters.vtx"));
    Enter(0, 0, 'a');
    ASSERT_TRUE(Dialogs.Errors.empty());
    ClickCell(0, 1); // the bar's trials judge the pair a-b
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Caption, "Veltrix");
    EXPECT_EQ(Dialogs.Errors[0].Text, "'a' is not a valid integer value.");
    EXPECT_EQ(Puzzle->Board.GetSelCol(), 1);
    EXPECT_EQ(BarColor(1), clLightRed);
    ClickBar(1);
    EXPECT_EQ(BoardText(), "a-/--");
    Key(Qt::Key_Return);
    EXPECT_EQ(BoardText(), "--/--");
}
