// Line Magic links: toggling pairs and converting marks and links.
#include "Fixtures.h"
#include "platform/Errors.h"

#include <gtest/gtest.h>

namespace {

TPuzzle MarkingPuzzle(const std::string& alphabet) {
    TPuzzle p = MakePuzzle(alphabet);
    p.SetLineMagic(true);
    p.SetMode(modeLMEdit);
    return p;
}

// The marks of cell (r, c) as "LRTB" letters, '.' where unmarked.
std::string Marks(const TPuzzle& p, int r, int c) {
    const TRectCell& cell = p.Board.Cells[r][c];
    return std::string() + (cell.LeftEdge ? 'L' : '.') + (cell.RightEdge ? 'R' : '.') +
           (cell.TopEdge ? 'T' : '.') + (cell.BottomEdge ? 'B' : '.');
}

} // namespace

TEST(Links, ClickingAnEdgeTogglesItsPairOnBothCells) {
    TPuzzle p = MarkingPuzzle("12");
    p.ClickAt(1, 5, TMouseButton::Left); // left band of a first-column cell: the outline
    p.ClickAt(5, 1, TMouseButton::Left); // top band of a first-row cell: the outline
    p.ClickAt(5, 5, TMouseButton::Left); // pixel 5 lies in no band at zoom 1
    EXPECT_EQ(Marks(p, 0, 0), "....");

    p.ClickAt(8, 5, TMouseButton::Left); // right band: pair (0,0)-(0,1)
    EXPECT_EQ(Marks(p, 0, 0), ".R..");
    EXPECT_EQ(Marks(p, 0, 1), "L...");
    p.ClickAt(12, 5, TMouseButton::Left); // the facing edge of the neighbour: the same pair
    EXPECT_EQ(Marks(p, 0, 0), "....");
    EXPECT_EQ(Marks(p, 0, 1), "....");

    p.ClickAt(5, 8, TMouseButton::Left); // bottom band: pair (0,0)-(1,0)
    EXPECT_EQ(Marks(p, 1, 0), "..T.");
    p.ClickAt(5, 8, TMouseButton::Right); // other buttons do nothing
    p.ClickAt(5, 8, TMouseButton::Middle);
    EXPECT_EQ(Marks(p, 0, 0), "...B");

    // Corners belong to the left or right band: here the right one, on the outline.
    p.ClickAt(19, 9, TMouseButton::Left);
    EXPECT_EQ(Marks(p, 0, 1), "....");
    p.ClickAt(9, 9, TMouseButton::Left); // and here the horizontal pair, not the vertical one
    EXPECT_EQ(Marks(p, 0, 0), ".R.B");

    p.LinksFromMarks();
    EXPECT_EQ(p.Links, (TIntGrid{{3, 0}, {0, 0}}));
}

TEST(Links, MarksAndLinksConvertBothWays) {
    TPuzzle p = MarkingPuzzle("123");
    p.Links = {{1, 2, 1}, {3, 7, 2}, {2, 1, 0}}; // 7 counts as none; (0,2) and (2,0) name no pair
    p.MarksFromLinks();
    EXPECT_EQ(Marks(p, 0, 0), ".R..");
    EXPECT_EQ(Marks(p, 0, 1), "L..B");
    EXPECT_EQ(Marks(p, 0, 2), "....");
    EXPECT_EQ(Marks(p, 1, 0), ".R.B");
    EXPECT_EQ(Marks(p, 2, 1), ".R..");
    EXPECT_EQ(Marks(p, 2, 2), "L.T.");
    p.LinksFromMarks();
    EXPECT_EQ(p.Links, (TIntGrid{{1, 2, 0}, {3, 0, 2}, {0, 1, 0}}));
}

TEST(Links, OutlineMarksAreLeftAlone) {
    TPuzzle p = MakePuzzle("12");
    p.Areas = Grid({"11", "22"});
    p.MarkAreaBorders();
    p.Links = {{1, 0}, {0, 0}};
    p.MarksFromLinks();
    EXPECT_EQ(Marks(p, 0, 0), "LRT.");
    EXPECT_EQ(Marks(p, 0, 1), "LRT.");
    p.ClearMarks();
    EXPECT_EQ(Marks(p, 0, 1), "....");
}

TEST(Links, DerivedFromAFilledBoard) {
    TPuzzle p = MakePuzzle("1234");
    p.SetLineMagic(true);
    p.SetMagicSum(5);
    SetRows(p, {"1234", "4321", "2143", "3412"});
    p.LinksFromBoard();
    EXPECT_EQ(p.Links, (TIntGrid{{2, 3, 2, 2}, {0, 1, 0, 0}, {2, 3, 2, 2}, {0, 1, 0, 0}}));
    EXPECT_EQ(Marks(p, 0, 1), ".R.B");
    EXPECT_EQ(Marks(p, 1, 1), ".RT.");
    EXPECT_TRUE(p.CheckLineMagic());

    // A board that cannot be converted leaves links and marks as they were.
    SetRows(p, {"1234", "43-1", "2143", "3412"});
    const TIntGrid before = p.Links;
    EXPECT_THROW(p.LinksFromBoard(), ConversionError);
    EXPECT_EQ(p.Links, before);
}
