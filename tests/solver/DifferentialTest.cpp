// The fast solver and generator against their literal forms: the same boards, codes, draws,
// tints and errors, over every combination of the optional rules. One test per operation, each
// over the table of configurations of a dimension.
#include "Configs.h"
#include "Support.h"

#include "platform/Errors.h"
#include "search/Solutions.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using Configs::TAlphabet;
using Configs::TAreas;
using Configs::TConfig;

TPuzzle FillQuietly(const TPuzzle& puzzle) {
    TPuzzle filled = puzzle;
    try {
        filled.RandomFill();
    } catch (const ConversionError&) {
        // the closing candidate tints met a letter in a judged pair; the board is filled
    }
    return filled;
}

// What an operation left behind: board, alphabet-bar tints, generator state, its result or
// its error.
struct TOutcome {
    std::vector<std::string> rows;
    std::vector<TColor> tints;
    std::uint64_t state = 0;
    int result = -1;
    std::string error;

    bool operator==(const TOutcome& o) const {
        return rows == o.rows && tints == o.tints && state == o.state && result == o.result &&
               error == o.error;
    }
};

std::ostream& operator<<(std::ostream& out, const TOutcome& o) {
    out << "result " << o.result << " state " << o.state << " error '" << o.error << "' board";
    for (const std::string& row : o.rows)
        out << ' ' << row;
    return out;
}

TOutcome Run(TPuzzle& puzzle, const std::function<int(TPuzzle&)>& operation) {
    TOutcome o;
    try {
        o.result = operation(puzzle);
    } catch (const ConversionError& e) {
        o.error = std::string("conversion: ") + e.what();
    }
    o.rows = Rows(puzzle);
    for (const auto& cell : puzzle.AlphabetBar.Cells[0])
        o.tints.push_back(cell.Color);
    o.state = RandomNumbers::State();
    return o;
}

// Runs both forms on copies of the puzzle from the same generator state and compares; returns
// the fast form's puzzle for the next step.
TPuzzle Compare(const TPuzzle& start, const std::string& what,
                const std::function<int(TPuzzle&)>& fast,
                const std::function<int(TPuzzle&)>& literal, std::uint64_t state,
                const std::string& context) {
    TPuzzle a = start;
    TPuzzle b = start;
    RandomNumbers::SetState(state);
    const TOutcome fastOutcome = Run(a, fast);
    RandomNumbers::SetState(state);
    const TOutcome literalOutcome = Run(b, literal);
    EXPECT_EQ(fastOutcome, literalOutcome) << what << ", " << context;
    return a;
}

// The sweeps one after another, each compared on its own: their codes, boards and errors.
void CompareSweeps(const TPuzzle& start, bool lm, const std::string& context) {
    TPuzzle p = start;
    for (int pass = 0; pass < 2; ++pass) {
        const std::string where = context + " pass " + std::to_string(pass);
        p = Compare(
            p, "PropagateRowsColumns", [lm](TPuzzle& q) { return q.PropagateRowsColumns(lm); },
            [lm](TPuzzle& q) { return Literal::PropagateRowsColumns(q, lm); }, 1, where);
        p = Compare(
            p, "PropagateDiagonals", [lm](TPuzzle& q) { return q.PropagateDiagonals(lm); },
            [lm](TPuzzle& q) { return Literal::PropagateDiagonals(q, lm); }, 1, where);
        p = Compare(
            p, "PropagateAreas", [lm](TPuzzle& q) { return q.PropagateAreas(lm); },
            [lm](TPuzzle& q) { return Literal::PropagateAreas(q, lm); }, 1, where);
    }
}

// The literal forms cost about N^5 per solver pass, so the larger boards get fewer alphabets,
// boards and runs.
struct TBudget {
    bool everyAlphabet; // all six alphabets with each combination of rules, or one in turn
    int boards;         // solver starting boards per configuration
    int every;          // compare fill, thinning and generation for every so many configurations
    int deadFill;       // also compare fills without any arrangement (5000 attempts each) for
                        // every so many of those configurations; 0 for none
};

TBudget BudgetFor(int n) {
    if (n <= 3)
        return {true, 4, 1, 3};
    if (n <= 5)
        return {true, 3, 1, n == 4 ? 5 : 0};
    if (n == 6)
        return {false, 3, 3, 0};
    if (n <= 8)
        return {false, 3, 4, 0};
    return {false, 3, 24, 0};
}

// The configurations of a dimension: every combination of diagonals, areas and line magic,
// each with every alphabet, or with one alphabet in turn so that each alphabet meets line magic
// and its absence.
std::vector<TConfig> Configurations(int n, const TBudget& budget) {
    std::vector<TConfig> configs;
    for (bool diagonals : {false, true})
        for (int areas = 0; areas < Configs::areaKinds; ++areas)
            for (bool lineMagic : {false, true}) {
                const int turn = int(configs.size());
                if (budget.everyAlphabet)
                    for (int alphabet = 0; alphabet < Configs::alphabetKinds; ++alphabet)
                        configs.push_back(
                            {n, TAlphabet(alphabet), diagonals, TAreas(areas), lineMagic});
                else
                    configs.push_back({n, TAlphabet((turn / 2 + turn % 2 * 3) % 6), diagonals,
                                       TAreas(areas), lineMagic});
            }
    return configs;
}

// A dense board without conflicts where no full arrangement exists or the fill found none.
TPuzzle GreedyBoard(const TPuzzle& puzzle, std::mt19937& random) {
    TPuzzle board = puzzle;
    Configs::PlaceGreedily(board, puzzle.Dim * puzzle.Dim, random);
    return board;
}

// False when the search proves within a short budget that no full board keeps every rule but
// line magic, as the fill's boards do; true when it finds one or cannot tell.
bool MayHaveArrangement(TPuzzle puzzle) {
    puzzle.SetLineMagic(false);
    Search::TCountOptions options;
    options.Limit = 1;
    options.MaxNodes = 2000;
    const Search::TCountResult found = Search::CountSolutions(puzzle, options);
    return found.Count > 0 || found.Status != Search::TCountStatus::Complete;
}

// One row of the table: the configuration's empty puzzle and a full board of it from the fill
// (mostly with line magic that the board's digits obey) or, where there is none, a dense board
// without conflicts.
struct TCase {
    std::string context;
    bool lineMagic = false;
    TPuzzle puzzle;
    TPuzzle full;
    bool fillable = false;
    // Whether the comparisons of whole runs (fill, thinning, generation) take this row, and
    // whether a fill that finds no arrangement is compared for it.
    bool comparesRuns = false;
    bool comparesDeadFill = false;
};

std::vector<TCase> Table(int n) {
    const TBudget budget = BudgetFor(n);
    std::mt19937 random(std::uint32_t(1000 + n));
    std::vector<TCase> table;
    for (const TConfig& config : Configurations(n, budget)) {
        const int turn = int(table.size());
        TCase row;
        row.context = Configs::Describe(config);
        row.lineMagic = config.lineMagic;
        const bool digits =
            config.alphabet == TAlphabet::Digits || config.alphabet == TAlphabet::DigitsAndLetter;
        const Configs::TFill fill = [](TPuzzle& p, std::mt19937&) { p = FillQuietly(p); };
        row.puzzle = Configs::MakePuzzle(config, Configs::MakeAlphabet(config.alphabet, n, digits),
                                         fill, random);
        // Where no arrangement exists (a repeated entry, the space as an entry, small boards
        // with diagonals) every fill makes 5000 attempts and ends with the board it started
        // from; the search mostly tells so at once.
        TPuzzle filled = row.puzzle;
        if (MayHaveArrangement(row.puzzle))
            filled = FillQuietly(row.puzzle);
        row.fillable = filled.IsComplete();
        if (config.lineMagic && row.fillable && turn % 4 != 1)
            Scenarios::LinksFromDigits(filled);
        row.full = row.fillable ? filled : GreedyBoard(row.puzzle, random);
        row.comparesRuns = turn % budget.every == 0;
        row.comparesDeadFill = budget.deadFill > 0 && turn % budget.deadFill == 0;
        table.push_back(std::move(row));
    }
    return table;
}

// The solver's starting boards of a row: dense boards that propagation can fill, sparse ones,
// and scattered symbols that break rules.
std::vector<TPuzzle> StartingBoards(const TCase& row, int count, std::mt19937& random) {
    std::vector<TPuzzle> boards;
    for (int b = 0; b < count; ++b) {
        TPuzzle start = row.full;
        if (b == 1)
            Scenarios::Scatter(start, 0.3, random);
        else
            Scenarios::Sparsen(start, b == 0 ? 0.75 : b == 2 ? 0.5 : 0.3, random);
        boards.push_back(std::move(start));
    }
    return boards;
}

int Ignore(const std::function<void()>& operation) {
    operation();
    return 0;
}

class Differential : public SolverTestBase, public ::testing::WithParamInterface<int> {
  protected:
    // Each fill reads the clock once; a clock that moves on keeps generation from repeating.
    std::uint32_t seconds = 0;
    int n = 0;
    TBudget budget{};
    std::vector<TCase> table;
    std::mt19937 random;

    void SetUp() override {
        SolverTestBase::SetUp();
        n = GetParam();
        seconds = 1700000000U + std::uint32_t(n) * 1000U;
        SetCalendarClock([this] { return seconds++; });
        budget = BudgetFor(n);
        random.seed(std::uint32_t(2000 + n));
    }

    // The table, made by the tests that are not skipped.
    const std::vector<TCase>& Rows() {
        if (table.empty())
            table = Table(n);
        return table;
    }

    // An operation that reads the clock, run by both forms from the same second.
    std::function<int(TPuzzle&)> AtOneSecond(const std::function<void(TPuzzle&)>& operation) {
        const std::uint32_t second = seconds;
        return [this, second, operation](TPuzzle& p) {
            return Ignore([&] {
                seconds = second;
                operation(p);
            });
        };
    }
};

TEST_P(Differential, RandomFill) {
    for (const TCase& row : Rows())
        if (row.comparesRuns && (row.fillable || row.comparesDeadFill))
            Compare(row.puzzle, "RandomFill", AtOneSecond([](TPuzzle& p) { p.RandomFill(); }),
                    AtOneSecond([](TPuzzle& p) { Literal::RandomFill(p); }), 0, row.context);
}

TEST_P(Differential, Solve) {
    for (const TCase& row : Rows()) {
        const std::vector<TPuzzle> boards = StartingBoards(row, budget.boards, random);
        for (std::size_t b = 0; b < boards.size(); ++b)
            for (bool lm : {false, true})
                if (lm == row.lineMagic || n <= 8)
                    Compare(
                        boards[b], "Solve", [lm](TPuzzle& p) { return int(p.Solve(lm)); },
                        [lm](TPuzzle& p) { return int(Literal::Solve(p, lm)); }, 1,
                        row.context + " board " + std::to_string(b) +
                            " withLineMagic=" + std::to_string(lm));
    }
}

// The literal sweeps, thinning and generation cost too much on the larger boards: their
// comparisons run on the dimensions instantiated for them below.
class DifferentialSweeps : public Differential {};
class DifferentialThinning : public Differential {};
class DifferentialGeneration : public Differential {};

TEST_P(DifferentialSweeps, Sweeps) {
    for (const TCase& row : Rows()) {
        const std::vector<TPuzzle> boards = StartingBoards(row, budget.boards, random);
        for (std::size_t b = 0; b < boards.size(); ++b)
            CompareSweeps(boards[b], row.lineMagic, row.context + " board " + std::to_string(b));
    }
}

TEST_P(DifferentialThinning, ThinBoard) {
    for (const TCase& row : Rows())
        if (row.comparesRuns)
            Compare(
                row.full, "ThinBoard", [](TPuzzle& p) { return Ignore([&] { p.ThinBoard(); }); },
                [](TPuzzle& p) { return Ignore([&] { Literal::ThinBoard(p); }); }, random(),
                row.context);
}

TEST_P(DifferentialGeneration, GenerateFromPattern) {
    for (const TCase& row : Rows()) {
        if (!row.comparesRuns || !row.fillable)
            continue;
        TPuzzle pattern = row.full;
        Scenarios::Sparsen(pattern, 0.7, random);
        Compare(pattern, "GenerateFromPattern",
                AtOneSecond([](TPuzzle& p) { p.GenerateFromPattern(); }),
                AtOneSecond([](TPuzzle& p) { Literal::GenerateFromPattern(p); }), random(),
                row.context);
    }
}

std::string DimensionName(const ::testing::TestParamInfo<int>& test) {
    return "N" + std::to_string(test.param);
}

INSTANTIATE_TEST_SUITE_P(Dimensions, Differential, ::testing::Range(1, 11), DimensionName);
INSTANTIATE_TEST_SUITE_P(Dimensions, DifferentialSweeps, ::testing::Range(1, 7), DimensionName);
INSTANTIATE_TEST_SUITE_P(Dimensions, DifferentialThinning, ::testing::Range(1, 9), DimensionName);
INSTANTIATE_TEST_SUITE_P(Dimensions, DifferentialGeneration, ::testing::Range(1, 7), DimensionName);

} // namespace
