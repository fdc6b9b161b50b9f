// Solution counts against a plain enumeration of full boards, over every rule set and odd
// alphabet, and the statuses of the count.
#include "BruteForce.h"
#include "Cases.h"
#include "Scenarios.h"
#include "search/Solutions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace {

using Cases::TConfig;

// The board's symbols, each kept by the solution, and the rule check on the solution.
void ExpectSolves(const TPuzzle& puzzle, const TCharGrid& solution, const std::string& context) {
    TPuzzle solved = puzzle;
    const int n = puzzle.Dim;
    ASSERT_EQ(int(solution.size()), n) << context;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const char s = solution[std::size_t(r)][std::size_t(c)];
            EXPECT_NE(s, ' ') << context;
            if (puzzle.BoardLetter(r, c) != ' ') {
                EXPECT_EQ(s, puzzle.BoardLetter(r, c)) << context;
            }
            solved.SetBoardLetter(r, c, s);
        }
    EXPECT_TRUE(solved.CheckRules(true)) << context;
}

bool HoldsNonDigit(const TPuzzle& puzzle) {
    auto digit = [](char s) { return s >= '0' && s <= '9'; };
    for (char s : puzzle.Alphabet)
        if (s != ' ' && !digit(s))
            return true;
    for (int r = 0; r < puzzle.Dim; ++r)
        for (int c = 0; c < puzzle.Dim; ++c)
            if (puzzle.BoardLetter(r, c) != ' ' && !digit(puzzle.BoardLetter(r, c)))
                return true;
    return false;
}

// The count without a limit and with the uniqueness limit, against the enumeration.
void Compare(const TPuzzle& puzzle, const std::string& context) {
    Search::TCountOptions all;
    all.Limit = 1 << 30;
    const Search::TCountResult result = Search::CountSolutions(puzzle, all);
    // Line magic over a symbol that is no digit is reported without a count.
    if (result.Status == Search::TCountStatus::ConversionError) {
        EXPECT_TRUE(puzzle.LineMagic && HoldsNonDigit(puzzle)) << context;
        EXPECT_NE(result.Message.find("is not a valid integer value"), std::string::npos);
        return;
    }

    TPuzzle walked = puzzle;
    const BruteForce::TCount expected = BruteForce::CountBoards(walked);
    ASSERT_FALSE(expected.Capped) << context;
    EXPECT_FALSE(expected.Raised) << context;
    ASSERT_EQ(result.Status, Search::TCountStatus::Complete) << context;
    EXPECT_EQ(result.Count, expected.Count) << context;
    if (result.Count > 0)
        ExpectSolves(puzzle, result.FirstSolution, context);

    const Search::TCountResult limited = Search::CountSolutions(puzzle);
    EXPECT_EQ(limited.Count, std::min<std::int64_t>(expected.Count, 2)) << context;
}

// The empty board, a sparse board without conflicts, a denser one, and scattered symbols.
void CompareBoards(const TPuzzle& puzzle, std::mt19937& random, const std::string& context) {
    TPuzzle greedy = puzzle;
    Cases::FillBoard(greedy, random);
    TPuzzle base = puzzle;
    // Mostly line magic that the greedy board's digits obey.
    if (puzzle.LineMagic && random() % 4 != 0) {
        greedy.MagicSum = std::int32_t(2 + random() % 12);
        Scenarios::LinksFromDigits(greedy);
        base.MagicSum = greedy.MagicSum;
        base.Links = greedy.Links;
    }
    // A wildcard alphabet has millions of full boards.
    if (puzzle.Alphabet.find('*') == std::string::npos)
        Compare(base, context + " empty");
    for (double keep : {0.3, 0.6}) {
        TPuzzle sparse = greedy;
        Scenarios::Sparsen(sparse, keep, random);
        Compare(sparse, context + " keep " + std::to_string(keep));
    }
    TPuzzle scattered = base;
    Scenarios::Scatter(scattered, 0.25, random);
    Compare(scattered, context + " scattered");
}

TEST(CountSolutions, MatchesTheEnumerationForEveryRuleSetAtFour) {
    std::mt19937 random(4);
    for (bool diagonals : {false, true})
        for (int areas = 0; areas < Cases::areaKinds; ++areas)
            for (bool lineMagic : {false, true})
                for (int alphabet = 0; alphabet < Cases::alphabetKinds; ++alphabet) {
                    const TConfig config{4, Cases::TAlphabet(alphabet), diagonals,
                                         Cases::TAreas(areas), lineMagic};
                    const TPuzzle puzzle = Cases::MakePuzzle(config, random);
                    CompareBoards(puzzle, random, Cases::Describe(config));
                }
}

TEST(CountSolutions, MatchesTheEnumerationOnRandomCasesAtFive) {
    std::mt19937 random(5);
    // Mostly rules that have full boards: the odd alphabets and areas meet the test at four.
    using A = Cases::TAlphabet;
    using R = Cases::TAreas;
    const A alphabets[] = {A::Digits, A::Letters, A::Wildcard, A::Digits, A::DigitsAndLetter};
    const R areas[] = {R::None, R::Blocks, R::Woven, R::Woven, R::Holes};
    for (int i = 0; i < 60; ++i) {
        const TConfig config{5, alphabets[random() % 5], random() % 2 == 0, areas[random() % 5],
                             random() % 2 == 0};
        TPuzzle puzzle = Cases::MakePuzzle(config, random);
        TPuzzle greedy = puzzle;
        Cases::FillBoard(greedy, random);
        if (config.lineMagic) {
            greedy.MagicSum = std::int32_t(2 + random() % 12);
            Scenarios::LinksFromDigits(greedy);
        }
        Scenarios::Sparsen(greedy, config.alphabet == A::Wildcard ? 0.55 : 0.15 + 0.03 * (i % 10),
                           random);
        Compare(greedy, Cases::Describe(config) + " case " + std::to_string(i));
    }
}

} // namespace

namespace {

// Boards from full arrangements with more and fewer cells kept, over the rule sets and
// dimensions, each with propagation run on it.
TEST(CountSolutions, FindsTheBoardThatPropagationCompletes) {
    std::mt19937 random(7);
    int completed = 0;
    for (int n = 1; n <= 10; ++n)
        for (int i = 0; i < 24; ++i) {
            const bool lineMagic = i % 4 == 3;
            const TConfig config{
                n, i % 3 == 0 && !lineMagic ? Cases::TAlphabet::Letters : Cases::TAlphabet::Digits,
                i % 2 == 1 && (n == 1 || n >= 4), Cases::TAreas(i % 3), lineMagic};
            TPuzzle puzzle = Cases::MakePuzzle(config, random);
            Cases::FillBoard(puzzle, random);
            if (config.lineMagic)
                Scenarios::LinksFromDigits(puzzle);
            Scenarios::Sparsen(puzzle, 0.3 + 0.05 * (i % 8), random);
            TPuzzle solved = puzzle;
            if (!solved.Solve(true) || !solved.IsComplete())
                continue;
            ++completed;
            const std::string context = Cases::Describe(config) + " case " + std::to_string(i);
            const Search::TCountResult result = Search::CountSolutions(puzzle);
            ASSERT_EQ(result.Count, 1) << context;
            EXPECT_EQ(result.FirstSolution, Rows(solved)) << context;
        }
    EXPECT_GT(completed, 60);
}

TEST(CountSolutions, EndsWithTheStatusOfWhatStoppedIt) {
    TPuzzle empty = Scenarios::AreaPuzzle9();
    Search::TCountOptions options;
    options.Limit = 1000000;
    options.MaxNodes = 50;
    Search::TCountResult result = Search::CountSolutions(empty, options);
    EXPECT_EQ(result.Status, Search::TCountStatus::BudgetExhausted);
    EXPECT_EQ(result.Nodes, 50U);
    EXPECT_GT(result.Count, 0);
    ExpectSolves(empty, result.FirstSolution, "budget");

    options.MaxNodes = 0;
    options.MaxTime = std::chrono::milliseconds(20);
    EXPECT_EQ(Search::CountSolutions(empty, options).Status, Search::TCountStatus::BudgetExhausted);

    const std::atomic<bool> cancel{true};
    options.MaxTime = {};
    options.Cancel = &cancel;
    EXPECT_EQ(Search::CountSolutions(empty, options).Status, Search::TCountStatus::Cancelled);

    // Limits: 1 finds one, 2 stops at the second.
    options = {};
    options.Limit = 1;
    result = Search::CountSolutions(empty, options);
    EXPECT_EQ(result.Status, Search::TCountStatus::Complete);
    EXPECT_EQ(result.Count, 1);
    EXPECT_EQ(Search::CountSolutions(empty).Count, 2);
    EXPECT_FALSE(Search::CountSolutions(empty).Unique());

    const TRuleSet rules(empty);
    EXPECT_EQ(Search::CountSolutions(rules, {"123"}).Status, Search::TCountStatus::Refused);
    const TRuleSet wrong(11, "123", false, false, {}, false, {}, 0);
    result = Search::CountSolutions(wrong, {});
    EXPECT_EQ(result.Status, Search::TCountStatus::Refused);
    EXPECT_EQ(result.Message, "the dimension must be from 1 to 10");

    // Line magic over a letter is the checker's conversion error.
    TPuzzle letters = Scenarios::MakePuzzle("AB");
    letters.SetLineMagic(true);
    result = Search::CountSolutions(letters);
    EXPECT_EQ(result.Status, Search::TCountStatus::ConversionError);
    EXPECT_EQ(result.Message, "'A' is not a valid integer value");
    EXPECT_STREQ(Search::StatusName(result.Status), "conversion error");
}

} // namespace
