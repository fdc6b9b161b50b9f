// The random fill, thinning and generation.
#include "Support.h"

#include "platform/Errors.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Scenarios::MakePuzzle;

class FillTest : public SolverTestBase {
  protected:
    // A clock that counts how often it is read; each read is one RandomFill.
    int fills = 0;
    void CountingClock(std::uint32_t seconds) {
        SetCalendarClock([this, seconds] {
            ++fills;
            return seconds;
        });
    }
};

TEST_F(FillTest, OneByOneIsFilledByTheSolverWithoutADraw) {
    FixClock(77);
    TPuzzle puzzle = MakePuzzle("5");
    puzzle.RandomFill();
    EXPECT_EQ(Rows(puzzle), std::vector<std::string>{"5"});
    EXPECT_EQ(RandomNumbers::State(), 77U); // seeded, then nothing left to choose
    EXPECT_EQ(Tints(puzzle), "G");
}

TEST_F(FillTest, FillsWithinOneSecondRepeatAndAnotherSecondDiffers) {
    TPuzzle puzzle = Scenarios::DiagonalAreaPuzzle10();
    FixClock(1000);
    puzzle.RandomFill();
    const std::vector<std::string> first = Rows(puzzle);
    EXPECT_TRUE(puzzle.IsComplete());
    EXPECT_TRUE(puzzle.CheckRules(false));
    puzzle.RandomFill(); // the board it starts from plays no part
    EXPECT_EQ(Rows(puzzle), first);
    FixClock(1001);
    puzzle.RandomFill();
    EXPECT_NE(Rows(puzzle), first);
}

// 2 x 2 and 3 x 3 with diagonals have no arrangement; an entry that is the space can never
// complete a row. After 5000 dead ends the board is the one from before the fill.
TEST_F(FillTest, EveryAttemptADeadEndPutsTheBoardBack) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"12", {"1-", "--"}}, {"123", {"-2-", "---", "3--"}}, {"1 ", {"-1", "--"}}};
    for (const auto& [alphabet, board] : cases) {
        FixClock(5);
        TPuzzle puzzle = MakePuzzle(alphabet);
        puzzle.SetDiagonals(alphabet != "1 ");
        SetRows(puzzle, board);
        TPuzzle literal = puzzle;
        puzzle.RandomFill();
        EXPECT_EQ(Rows(puzzle), board) << alphabet;
        const std::uint64_t state = RandomNumbers::State();
        Literal::RandomFill(literal);
        EXPECT_EQ(RandomNumbers::State(), state) << alphabet;
        EXPECT_EQ(Tints(puzzle), Tints(literal)) << alphabet;
    }
}

TEST_F(FillTest, ThinningAnEmptyBoardOnlyVisits) {
    TPuzzle puzzle = MakePuzzle("123");
    puzzle.ThinBoard();
    EXPECT_EQ(Rows(puzzle), (std::vector<std::string>{"---", "---", "---"}));
    EXPECT_NE(RandomNumbers::State(), RandomNumbers::StartState);
}

// From any one symbol the solver completes a 2 x 2 board, from none it does not: every symbol
// but the one of the cell visited last goes.
TEST_F(FillTest, ThinningACompleteTwoByTwoKeepsTheCellVisitedLast) {
    for (std::uint64_t start : {1ULL, 2ULL, 12345ULL, 0xDEADBEEFULL}) {
        RandomNumbers::SetState(start);
        std::set<std::pair<int, int>> seen;
        std::pair<int, int> last;
        while (seen.size() < 4) {
            const int r = TPuzzle::RandomBelow(2);
            const int c = TPuzzle::RandomBelow(2);
            if (seen.insert({r, c}).second)
                last = {r, c};
        }
        const std::uint64_t after = RandomNumbers::State();

        RandomNumbers::SetState(start);
        TPuzzle puzzle = MakePuzzle("12");
        SetRows(puzzle, {"12", "21"});
        puzzle.ThinBoard();
        std::vector<std::string> expected = {"--", "--"};
        expected[std::size_t(last.first)][std::size_t(last.second)] =
            last.first == last.second ? '1' : '2';
        EXPECT_EQ(Rows(puzzle), expected) << start;
        EXPECT_EQ(RandomNumbers::State(), after) << start;
    }
}

TEST_F(FillTest, ThinningPutsTheBoardBackBeforeAConversionErrorLeaves) {
    TPuzzle puzzle = MakePuzzle("AB");
    puzzle.SetLineMagic(true);
    SetRows(puzzle, {"AB", "BA"});
    EXPECT_THROW(puzzle.ThinBoard(), ConversionError);
    EXPECT_EQ(Rows(puzzle), (std::vector<std::string>{"AB", "BA"}));
}

TEST_F(FillTest, GeneratingOnAFullBoardTakesOneFill) {
    CountingClock(42);
    TPuzzle puzzle = MakePuzzle("1234");
    SetRows(puzzle, {"1234", "3412", "2143", "4321"});
    puzzle.SetDiagonals(true);
    puzzle.GenerateFromPattern();
    EXPECT_EQ(fills, 1);
    EXPECT_TRUE(puzzle.IsComplete());
    EXPECT_TRUE(puzzle.CheckRules(true));
}

TEST_F(FillTest, GeneratingOnAnEmptyBoardRuns101FillsAndLeavesItEmpty) {
    CountingClock(42);
    TPuzzle puzzle = MakePuzzle("1234");
    puzzle.GenerateFromPattern();
    EXPECT_EQ(fills, 101);
    EXPECT_EQ(Rows(puzzle), (std::vector<std::string>{"----", "----", "----", "----"}));
}

} // namespace
