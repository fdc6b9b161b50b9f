// The published solver and generator handlers.
#include "WindowTest.h"

#include "platform/Clock.h"
#include "ui/Guard.h"

namespace {

// The solver and generator handlers, with a clock that stands still.
class SolverHandlersTest : public WindowTest {
  protected:
    // The base class sets up the folder and the scripted dialogs first, then the clock is pinned
    // to one fixed value for the whole test.
    void SetUp() override {
        WindowTest::SetUp();
        SetCalendarClock([] { return 1765000000U; });
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the clock function is replaced before the base class destroys
        // the windows.
        SetCalendarClock({});
        WindowTest::TearDown();
    }

    // Runs a published handler as a connection to it would: guarded.
    static void Run(void (TMainForm::*handler)()) {
        // An error thrown by the handler ends in the scripted dialogs, which is why the tests can
        // inspect Dialogs.Errors afterwards.
        Guarded([handler] { (MainForm->*handler)(); });
    }

    // Counts every character that is neither an empty cell nor a row separator, so a full 4x4
    // board gives 16. An alphabet holding '-' or '/' would be miscounted.
    int Filled() const {
        int filled = 0;
        for (char s : BoardText())
            filled += s != '-' && s != '/';
        return filled;
    }
};

} // namespace

TEST_F(SolverHandlersTest, SolveCompletesWhatTheGivensForceAndRedraws) {
    Start();
    // Only the top row stays open. Each of its cells is forced by its column: column 0 holds 3, 4
    // and 2, which leaves 1.
    for (int c = 0; c < 4; ++c)
        Enter(1, c, "3412"[c]);
    for (int c = 0; c < 4; ++c)
        Enter(2, c, "4321"[c]);
    for (int c = 0; c < 4; ++c)
        Enter(3, c, "2143"[c]);
    // The zero count before solving is the baseline that lets the later count prove the solved
    // symbol was drawn.
    EXPECT_EQ(PixelsOf(0, 0, clDarkRed), 0);
    Run(&TMainForm::SolveClick);
    EXPECT_EQ(BoardText(), "1234/3412/4321/2143");
    EXPECT_GT(PixelsOf(0, 0, clDarkRed), 10);
    EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(SolverHandlersTest, FillThinAndGenerate) {
    Start();
    Run(&TMainForm::FillClick);
    EXPECT_EQ(Filled(), 16);
    EXPECT_TRUE(Puzzle->CheckRules(true));
    EXPECT_GT(PixelsOf(3, 3, clDarkRed), 10); // drawn as it went

    Run(&TMainForm::DeleteRndClick);
    const int kept = Filled();
    EXPECT_LT(kept, 16);
    EXPECT_GT(kept, 0);
    // Solving a copy leaves the thinned board in place for the generation below; the copy's canvas
    // is cleared before it solves.
    TPuzzle copy = *Puzzle; // what is left still forces the whole board
    copy.SetCanvas(nullptr);
    copy.Solve(true);
    EXPECT_TRUE(copy.IsComplete());

    // The generation keeps the positions of the symbols and gives them new ones.
    const std::string pattern = BoardText();
    Run(&TMainForm::GenerateClick);
    const std::string generated = BoardText();
    // Separators sit at the same index in both texts, so comparing only for '-' checks the pattern
    // and lets the symbols differ.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        EXPECT_EQ(pattern[i] == '-', generated[i] == '-') << i;
    EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(SolverHandlersTest, FillOfALineMagicPuzzleMarksThePairsThatAddUp) {
    Start();
    // With the sum 5 over the symbols 1 to 4, the pairs that add up are 1 with 4 and 2 with 3.
    NewPuzzle(4, "1234", 2, "5");
    Run(&TMainForm::FillClick);
    EXPECT_EQ(Filled(), 16);
    EXPECT_TRUE(Puzzle->CheckLineMagic());
    // Counts the cells with a non-zero link. One is enough, as the test does not fix how many
    // pairs a filling has.
    int marked = 0;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            marked += Puzzle->Links[r][c] != 0;
    EXPECT_GT(marked, 0);
    EXPECT_TRUE(Dialogs.Errors.empty());
}

TEST_F(SolverHandlersTest, ErrorsOfTheLineMagicRuleAreShownAndTheBoardKept) {
    Start();
    WriteFile("Puzzles/letters.vtx",
              CrLf({"[BASIC]", "DIMENSION=3", "NUMBERS=1AB", "[CONDITIONS]", "---", "---", "---",
                    "DIAGONALS=YES", "[LINEMAGIC]", "MAGICSUM=4", "000", "000", "000", "[END]"}));
    Open(Path("Puzzles/letters.vtx"));
    // The alphabet 1AB allows the letter, but the sum rule needs numbers, so A next to 1 makes the
    // conversion fail.
    Puzzle->SetBoardLetter(0, 0, 'A');
    Puzzle->SetBoardLetter(0, 1, '1');
    Run(&TMainForm::SolveClick);
    // Asserted rather than expected, because the lines below index the first error.
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Caption, "Veltrix");
    EXPECT_EQ(Dialogs.Errors[0].Text, "'A' is not a valid integer value.");
    EXPECT_EQ(BoardText(), "A1-/---/---");
}
