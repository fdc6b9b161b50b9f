// The rich puzzle that files are opened over in the tests and fuzzers.
#include "RichPuzzle.h"

#include "BoardText.h"

// Holds the sample file and the constructor that loads it, sets the mode, selects a cell and
// draws. The list is a global built at start-up, so no global in another source file should
// construct a TRichPuzzle.
const std::vector<std::string> EverySectionFile = {
    "[BASIC]",     "DIMENSION=3",   "NUMBERS=123",   "[CONDITIONS]", "1--", "---",
    "--3",         "DIAGONALS=YES", "[NUMBERPLACE]", "112",          "132", "332",
    "[LINEMAGIC]", "MAGICSUM=4",    "120",           "000",          "300", "[SOLUTION]",
    "123",         "231",           "312",           "[PROGRESS]",   "-2-", "---",
    "--3",         "[END]"};

TRichPuzzle::TRichPuzzle() {
    Puzzle.SetCanvas(&Canvas);
    Puzzle.SetZoom(1);
    Puzzle.SetPosition(3, 3);
    Puzzle.LoadFromLines(Lines(EverySectionFile));
    Puzzle.SetColoredAreas(true);
    Puzzle.SetMode(modeEdit);
    // Rows and columns count from 0, so this is the middle cell.
    const TPoint cell = Puzzle.Board.CellCenter(1, 1);
    Puzzle.ClickAt(cell.X, cell.Y, TMouseButton::Left);
    Puzzle.DrawFields();
}
