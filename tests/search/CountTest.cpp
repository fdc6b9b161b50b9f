// Solution counts against a plain enumeration of full boards, over every rule set and odd
// alphabet, and the statuses of the count.
#include "BruteForce.h"
#include "Cases.h"
#include "Scenarios.h"
#include "search/Solutions.h"

#include <gtest/gtest.h>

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
        Cases::LinksFromDigits(greedy);
        base.MagicSum = greedy.MagicSum;
        base.Links = greedy.Links;
    }
    // A wildcard alphabet has millions of full boards.
    if (puzzle.Alphabet.find('*') == std::string::npos)
        Compare(base, context + " empty");
    for (double keep : {0.3, 0.6}) {
        TPuzzle sparse = greedy;
        Cases::Sparsen(sparse, keep, random);
        Compare(sparse, context + " keep " + std::to_string(keep));
    }
    TPuzzle scattered = base;
    Cases::Scatter(scattered, 0.25, random);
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
    for (int i = 0; i < 60; ++i) {
        const TConfig config{5, Cases::TAlphabet(random() % Cases::alphabetKinds),
                             random() % 2 == 0, Cases::TAreas(random() % Cases::areaKinds),
                             random() % 2 == 0};
        TPuzzle puzzle = Cases::MakePuzzle(config, random);
        TPuzzle greedy = puzzle;
        Cases::FillBoard(greedy, random);
        if (config.lineMagic) {
            greedy.MagicSum = std::int32_t(2 + random() % 12);
            Cases::LinksFromDigits(greedy);
        }
        Cases::Sparsen(greedy, config.alphabet == Cases::TAlphabet::Wildcard ? 0.7 : 0.45, random);
        Compare(greedy, Cases::Describe(config) + " case " + std::to_string(i));
    }
}

} // namespace
