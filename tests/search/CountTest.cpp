// Solution counts against a plain enumeration of full boards, over every rule set and odd
// alphabet, and the statuses of the count.
#include "BruteForce.h"
#include "Cases.h"
#include "Scenarios.h"
#include "search/Solutions.h"
#include "search/internal/Check.h"
#include "search/internal/Enumeration.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <random>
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

// The search's count with templates from the first node on, where they otherwise start after
// a few guesses, so that they meet every rule set and board; -1 when the rule check settles the
// board before any search.
std::int64_t CountWithTemplatesThroughout(const TPuzzle& puzzle) {
    const TRuleSet rules(puzzle);
    std::string cells;
    for (const std::string& row : puzzle.BoardLetters())
        cells += row;
    char symbol = ' ';
    if (Search::CheckBoard(rules, cells.data(), true, symbol) != Search::TVerdict::Passes)
        return -1;
    const Search::TModel model(rules);
    Search::TDeduction deduction(model);
    Search::TState start;
    if (!deduction.Load(cells.data(), start))
        return 0;
    Search::TEnumeration search(deduction, {});
    Search::TTemplatePace always;
    always.Always();
    search.SharePace(always);
    std::int64_t count = 0;
    search.Run(start, [&](const Search::TState&, std::int64_t ways) {
        count += ways;
        return true;
    });
    return count;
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

    const std::int64_t throughout = CountWithTemplatesThroughout(puzzle);
    if (throughout >= 0) {
        EXPECT_EQ(throughout, expected.Count) << context << " templates throughout";
    }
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

// The wildcard on empty boards, where the search meets it before any symbol is placed: free
// in rows, columns and diagonals, once in each area that the alphabet names, and free in cells
// of no area.
TEST(CountSolutions, MatchesTheEnumerationForTheWildcardOnEmptyBoards) {
    struct TCase {
        const char* areas;
        const char* alphabet; // "12*4": the cells of area 4 are in no area
    };
    const TCase cases[] = {{"1122/1122/3344/3344", "123*"},
                           {"1122/1122/3344/3344", "12*4"},
                           {"1234/3412/2143/4321", "12*4"},
                           {"1122/1 22/3344/33 4", "123*"}};
    for (const TCase& c : cases)
        for (bool diagonals : {false, true}) {
            TPuzzle puzzle = Scenarios::MakePuzzle(c.alphabet);
            puzzle.SetNumberPlace(true);
            puzzle.SetDiagonals(diagonals);
            for (int r = 0; r < 4; ++r)
                puzzle.Areas[std::size_t(r)] = std::string(c.areas + r * 5, 4);
            Compare(puzzle,
                    std::string(c.areas) + " " + c.alphabet + (diagonals ? " diagonals" : ""));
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
    // Each board found on the empty board stands for the 9! that rename its symbols, so only
    // a limit past any count keeps the search going.
    options.Limit = std::numeric_limits<std::int64_t>::max();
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

namespace {

// A 9 x 9 puzzle with both diagonals and the areas given row after row, '/' between rows.
TPuzzle AreasWithDiagonals(const std::string& rows) {
    TPuzzle puzzle = Scenarios::MakePuzzle(Scenarios::Digits(9));
    puzzle.SetNumberPlace(true);
    puzzle.SetDiagonals(true);
    for (int r = 0; r < 9; ++r)
        puzzle.Areas[std::size_t(r)] = rows.substr(std::size_t(r) * 10, 9);
    return puzzle;
}

Search::TCountResult CountUpTo(const TPuzzle& puzzle, std::int64_t limit) {
    Search::TCountOptions options;
    options.Limit = limit;
    return Search::CountSolutions(puzzle, options);
}

constexpr std::int64_t noLimit = std::numeric_limits<std::int64_t>::max();

// Random connected areas with diagonals, as the generator draws them, on the empty board: most
// have full boards by the million, a few none at all. The count is 9! times the splits of the
// cells into transversals, a count made another way.
TEST(CountSolutions, SettlesEmptyBoardsOfRandomAreasWithDiagonals) {
    const char* layouts[] = {
        // No full board: a cell that no placement of a symbol reaches.
        "114222336/114223366/114423666/114223656/714233356/744555555/748599999/778889889/"
        "777788899",
        // No full board, shown after a few guesses.
        "113332222/411533322/411553662/415553362/411558862/444858866/774888966/774899969/"
        "777779999",
        "112222222/113333322/144444333/145555663/145855566/145888666/147888866/777778999/"
        "777999999",
        // 67 splits.
        "222111333/222111363/222411663/444441633/444555639/775585669/755885869/778888869/"
        "777799999",
    };
    for (const char* layout : layouts) {
        const TPuzzle empty = AreasWithDiagonals(layout);
        const std::int64_t expected = 362880 * BruteForce::CountSplits(empty);
        const Search::TCountResult all = CountUpTo(empty, noLimit);
        EXPECT_EQ(all.Status, Search::TCountStatus::Complete) << layout;
        EXPECT_EQ(all.Count, expected) << layout;
        if (all.Count > 0)
            ExpectSolves(empty, all.FirstSolution, layout);
        EXPECT_EQ(CountUpTo(empty, 1000).Count, std::min<std::int64_t>(1000, expected)) << layout;
    }
}

// Boards whose givens leave some symbols out: those symbols stand for each other in the
// search, and the counts still match the plain count, up to 1000 and without a limit.
TEST(CountSolutions, CountsBoardsWhoseMissingSymbolsAreInterchangeable) {
    std::mt19937 random(17);
    TPuzzle empty = Scenarios::MakePuzzle(Scenarios::Digits(6));
    Scenarios::TileAreas(empty, Scenarios::TTiling::Blocks, random);
    const TCharGrid full = CountUpTo(empty, 1).FirstSolution;
    for (char highest : {'4', '3', '2'})
        for (double keep : {1.0, 0.6}) {
            TPuzzle puzzle = empty;
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c)
                    if (full[std::size_t(r)][std::size_t(c)] <= highest &&
                        std::uniform_real_distribution<double>(0, 1)(random) < keep)
                        puzzle.SetBoardLetter(r, c, full[std::size_t(r)][std::size_t(c)]);
            const std::string context =
                std::string("symbols up to ") + highest + " keep " + std::to_string(keep);
            const std::int64_t expected = BruteForce::CountByGuessing(puzzle, 1000);
            EXPECT_EQ(CountUpTo(puzzle, 1000).Count, expected) << context;
            if (expected < 1000) {
                EXPECT_EQ(CountUpTo(puzzle, noLimit).Count, expected) << context;
            }
        }
}

} // namespace
