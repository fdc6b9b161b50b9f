// The propagation solver.
#include "Support.h"

#include "platform/Errors.h"

#include <string>
#include <vector>

namespace {

using Scenarios::MakePuzzle;

// One run of Solve without line magic. `solved` is false only for a contradiction: a board that
// stays partly or wholly empty still counts as solved. `after` is compared in both outcomes.
struct TSolveCase {
    const char* name;
    std::string alphabet;
    std::vector<std::string> board;
    std::vector<std::string> areas; // empty: no area rule
    bool solved;
    std::vector<std::string> after;
};

class SolveTest : public SolverTestBase, public ::testing::WithParamInterface<TSolveCase> {};

TEST_P(SolveTest, EndsWithTheExpectedBoardAndResult) {
    const TSolveCase& c = GetParam();
    TPuzzle puzzle = MakePuzzle(c.alphabet);
    SetRows(puzzle, c.board);
    // The area rule is switched on only for cases that bring areas, so the others run on rows and
    // columns alone.
    if (!c.areas.empty()) {
        puzzle.SetNumberPlace(true);
        puzzle.Areas = c.areas;
    }
    EXPECT_EQ(puzzle.Solve(false), c.solved);
    EXPECT_EQ(Rows(puzzle), c.after);
}

const std::vector<std::string> latin = {"1234", "2143", "3412", "4321"};

// ForcedCellsFill, cell by cell: (0,1) sees 1 in its row and 2 in its column and takes 3, (0,2) is
// left with 2, (1,0) takes 3, (1,2) takes 1, and the last row follows as 213. In
// SpaceEntryIsNoProgress the 1 at (0,0) bars 1 from (0,1) and (1,0), so row 1 has only (1,1) left
// for it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SolveTest,
    ::testing::Values(
        // Every cell has every symbol and every symbol every place.
        TSolveCase{"EmptyBoardPlacesNothing",
                   "1234",
                   {"----", "----", "----", "----"},
                   {},
                   true,
                   {"----", "----", "----", "----"}},
        TSolveCase{"OneByOneTakesEntryZero", "7", {"-"}, {}, true, {"7"}},
        TSolveCase{"CompleteBoardStays", "1234", latin, {}, true, latin},
        TSolveCase{"RepeatedSymbolLeavesOneWithoutPlace",
                   "1234",
                   {"1134", "2143", "3412", "4321"},
                   {},
                   false,
                   {"1134", "2143", "3412", "4321"}},
        TSolveCase{"WildcardLeavesItsUnitShort",
                   "1234",
                   {"*234", "2143", "3412", "4321"},
                   {},
                   false,
                   {"*234", "2143", "3412", "4321"}},
        // The first empty cell has no candidate, so nothing is placed anywhere.
        TSolveCase{"ConflictLeavesNoCandidate",
                   "123",
                   {"11-", "---", "--3"},
                   {},
                   false,
                   {"11-", "---", "--3"}},
        TSolveCase{"AreaLetterNamingNoCell", "12", {"--", "--"}, {"11", "11"}, false, {"--", "--"}},
        // Propagation alone: row, column and single candidate reasoning.
        TSolveCase{
            "ForcedCellsFill", "123", {"1--", "-2-", "---"}, {}, true, {"132", "321", "213"}},
        // An entry that is the space: placing it changes nothing, and Solve still ends.
        TSolveCase{"SpaceEntryIsNoProgress", "1 ", {"1-", "--"}, {}, true, {"1-", "-1"}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SolverTestBase, OneByOneFirstPassPlacesSecondPassPlacesNothing) {
    TPuzzle puzzle = MakePuzzle("7");
    // The pass codes: 2 means a symbol was placed, 1 that nothing was, 0 a contradiction. The
    // second call finds the cell filled and returns 1, the code that lets Solve stop.
    EXPECT_EQ(puzzle.PropagateRowsColumns(false), 2);
    EXPECT_EQ(puzzle.PropagateRowsColumns(false), 1);
    EXPECT_EQ(Rows(puzzle), std::vector<std::string>{"7"});
}

TEST_F(SolverTestBase, SweepsOfRulesSwitchedOffReturnOne) {
    TPuzzle puzzle = MakePuzzle("12");
    SetRows(puzzle, {"11", "--"}); // would be a contradiction for either rule
    puzzle.Areas = {"12", "12"};
    EXPECT_EQ(puzzle.PropagateDiagonals(false), 1);
    EXPECT_EQ(puzzle.PropagateAreas(false), 1);
    puzzle.SetNumberPlace(true);
    puzzle.SetDiagonals(true);
    // The two 1s in row 0 break the rules for the whole board, so no trial in row 1 passes and
    // symbol 2 has no place on the main diagonal. The same happens in area 1, the left column.
    EXPECT_EQ(puzzle.PropagateDiagonals(false), 0);
    EXPECT_EQ(puzzle.PropagateAreas(false), 0);
}

// Line magic: 1 + 2 = 3 is the magic sum, and no pair is marked.
TPuzzle LineMagicPuzzle(const std::string& alphabet) {
    TPuzzle puzzle = MakePuzzle(alphabet);
    puzzle.SetLineMagic(true);
    puzzle.SetMagicSum(3);
    return puzzle;
}

TEST_F(SolverTestBase, LineMagicTakesPartOnlyWhenAsked) {
    // Line magic is switched on in both puzzles; only the argument of Solve decides whether it is
    // judged. Without it, (0,1) takes 2 and the rest follows.
    TPuzzle without = LineMagicPuzzle("12");
    SetRows(without, {"1-", "--"});
    EXPECT_TRUE(without.Solve(false));
    EXPECT_EQ(Rows(without), (std::vector<std::string>{"12", "21"}));

    TPuzzle with = LineMagicPuzzle("12");
    SetRows(with, {"1-", "--"});
    EXPECT_FALSE(with.Solve(true)); // 1 beside 2 sums to 3 on an unmarked pair
    EXPECT_EQ(Rows(with), (std::vector<std::string>{"1-", "--"}));
}

TEST_F(SolverTestBase, LetterInAJudgedPairRaisesAndTheTrialCellIsEmptyAgain) {
    TPuzzle puzzle = LineMagicPuzzle("AB");
    SetRows(puzzle, {"A-", "--"});
    // Caught by hand because the message is checked too, not just the type.
    try {
        puzzle.Solve(true);
        FAIL() << "no error";
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), "'A' is not a valid integer value");
    }
    // A trial symbol left behind by the throw would show up in cell (0,1).
    EXPECT_EQ(Rows(puzzle), (std::vector<std::string>{"A-", "--"}));
}

// The letters are not numbers, but line magic is judged only when a symbol is tried in an empty
// cell, and here there is none.
TEST_F(SolverTestBase, CompleteBoardMakesNoTrialAndRaisesNothing) {
    TPuzzle puzzle = LineMagicPuzzle("AB");
    SetRows(puzzle, {"AB", "BA"});
    EXPECT_TRUE(puzzle.Solve(true));
}

} // namespace
