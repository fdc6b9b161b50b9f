// The fast solver and generator against their literal forms: the same boards, codes, draws,
// tints and errors, over every combination of the optional rules.
#include "Support.h"

#include "platform/Errors.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Scenarios::TTiling;

enum class TAlphabet { Digits, Letters, Duplicate, Wildcard, Space, DigitsAndLetter };
// Woven: N areas that are not contiguous, cut from a full arrangement so that one exists.
enum class TAreas { None, Blocks, Stripes, Scattered, Holes, Woven };

struct TConfig {
    int n;
    TAlphabet alphabet;
    bool diagonals;
    TAreas areas;
    bool lineMagic;
};

std::string Describe(const TConfig& c) {
    static const char* alphabets[] = {"digits",   "letters", "duplicate",
                                      "wildcard", "space",   "digits+letter"};
    static const char* areas[] = {"none", "blocks", "stripes", "scattered", "holes", "woven"};
    std::ostringstream s;
    s << "N=" << c.n << " alphabet=" << alphabets[int(c.alphabet)] << " diagonals=" << c.diagonals
      << " areas=" << areas[int(c.areas)] << " lineMagic=" << c.lineMagic;
    return s.str();
}

std::string MakeAlphabet(TAlphabet kind, int n) {
    std::string a = kind == TAlphabet::Digits || kind == TAlphabet::DigitsAndLetter
                        ? Scenarios::Digits(n)
                        : Scenarios::Letters(n);
    const std::size_t last = std::size_t(n - 1);
    switch (kind) {
    case TAlphabet::Duplicate:
        if (n > 1)
            a[last] = a[0];
        break;
    case TAlphabet::Wildcard:
        a[last] = '*';
        break;
    case TAlphabet::Space:
        a[last] = ' ';
        break;
    case TAlphabet::DigitsAndLetter:
        a[std::size_t(n / 2)] = 'X';
        break;
    default:
        break;
    }
    return a;
}

TPuzzle FillQuietly(const TPuzzle& puzzle) {
    TPuzzle filled = puzzle;
    try {
        filled.RandomFill();
    } catch (const ConversionError&) {
        // the closing candidate tints met a letter in a judged pair; the board is filled
    }
    return filled;
}

// Areas cut from a full arrangement of the puzzle without areas: the cells of each symbol are
// dealt out to the areas in random order, one to each.
void WeaveAreas(TPuzzle& puzzle, std::mt19937& random) {
    const TPuzzle full = FillQuietly(puzzle);
    if (!full.IsComplete()) {
        Scenarios::TileAreas(puzzle, TTiling::Scattered, random);
        return;
    }
    const int n = puzzle.Dim;
    std::vector<std::vector<int>> cellsOf(256);
    for (int cell = 0; cell < n * n; ++cell)
        cellsOf[std::uint8_t(full.BoardLetter(cell / n, cell % n))].push_back(cell);
    for (std::vector<int>& cells : cellsOf) {
        std::shuffle(cells.begin(), cells.end(), random);
        for (std::size_t i = 0; i < cells.size(); ++i)
            puzzle.Areas[std::size_t(cells[i] / n)][std::size_t(cells[i] % n)] =
                puzzle.Alphabet[i % std::size_t(n)];
    }
    puzzle.SetNumberPlace(true);
}

TPuzzle MakePuzzle(const TConfig& c, std::mt19937& random) {
    TPuzzle puzzle = Scenarios::MakePuzzle(MakeAlphabet(c.alphabet, c.n));
    puzzle.SetDiagonals(c.diagonals);
    if (c.areas == TAreas::Woven)
        WeaveAreas(puzzle, random);
    else if (c.areas != TAreas::None)
        Scenarios::TileAreas(puzzle, TTiling(int(c.areas) - 1), random);
    if (c.lineMagic) {
        puzzle.SetLineMagic(true);
        puzzle.SetMagicSum(std::int32_t(random() % 19));
        Scenarios::RandomLinks(puzzle, random);
    }
    return puzzle;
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

struct TBudget {
    int kinds;    // alphabet kinds per combination of rules: all six, or one in turn
    int boards;   // solver starting boards per configuration
    bool sweeps;  // also compare each sweep on its own
    int every;    // compare fill, thinning and generation for every so many configurations
    int deadFill; // also compare fills without any arrangement (5000 attempts each) for
                  // every so many of those configurations; 0 for none
    bool thin;
    bool generate;
};

// A literal solver pass costs about N^5; the larger boards get fewer runs of the literal forms.
TBudget BudgetFor(int n) {
    if (n <= 3)
        return {6, 4, true, 1, 3, true, true};
    if (n <= 5)
        return {6, 3, true, 1, n == 4 ? 5 : 0, true, true};
    if (n == 6)
        return {1, 3, true, 3, 0, true, true};
    if (n <= 8)
        return {1, 3, false, 4, 0, true, false};
    return {1, 3, false, 24, 0, false, false};
}

// A dense board without conflicts where no full arrangement exists or the fill found none: each
// cell in random order takes the first entry, in random order, that keeps the rules.
TPuzzle GreedyBoard(const TPuzzle& puzzle, std::mt19937& random) {
    TPuzzle board = puzzle;
    const int n = puzzle.Dim;
    std::vector<int> cells(std::size_t(n * n));
    for (std::size_t i = 0; i < cells.size(); ++i)
        cells[i] = int(i);
    std::shuffle(cells.begin(), cells.end(), random);
    for (int cell : cells) {
        std::string entries = puzzle.Alphabet;
        std::shuffle(entries.begin(), entries.end(), random);
        for (char s : entries)
            if (s != ' ' && Literal::Candidate(board, cell / n, cell % n, s, false)) {
                board.SetBoardLetter(cell / n, cell % n, s);
                break;
            }
    }
    return board;
}

int Ignore(const std::function<void()>& operation) {
    operation();
    return 0;
}

class Differential : public SolverTestBase, public ::testing::WithParamInterface<int> {
  protected:
    // Each fill reads the clock once; a clock that moves on keeps generation from repeating.
    std::uint32_t seconds = 0;
    void SetUp() override {
        SolverTestBase::SetUp();
        seconds = 1700000000U + std::uint32_t(GetParam()) * 1000U;
        SetCalendarClock([this] { return seconds++; });
    }
};

TEST_P(Differential, FastFormsMatchTheLiteralForms) {
    const int n = GetParam();
    const TBudget budget = BudgetFor(n);
    std::mt19937 random(std::uint32_t(1000 + n));

    int turn = 0;
    for (bool diagonals : {false, true})
        for (int areas = 0; areas < 6; ++areas)
            for (bool lineMagic : {false, true})
                for (int kind = 0; kind < budget.kinds; ++kind, ++turn) {
                    // With one alphabet per combination, each alphabet meets line magic
                    // and its absence.
                    const int alphabet = budget.kinds == 6 ? kind : (turn / 2 + turn % 2 * 3) % 6;
                    const TConfig config{n, TAlphabet(alphabet), diagonals, TAreas(areas),
                                         lineMagic};
                    const std::string context = Describe(config);
                    TPuzzle puzzle = MakePuzzle(config, random);
                    const bool compareRuns = turn % budget.every == 0;

                    // A full board from the fill. Where no arrangement exists (a repeated
                    // entry, the space as an entry, small boards with diagonals) every fill
                    // makes 5000 attempts and ends with the board it started from.
                    const std::uint32_t fillSecond = seconds;
                    TPuzzle filled = FillQuietly(puzzle);
                    const bool fillable = filled.IsComplete();
                    if (compareRuns &&
                        (fillable || (budget.deadFill > 0 && turn % budget.deadFill == 0))) {
                        const auto fast = [&](TPuzzle& p) {
                            return Ignore([&] {
                                seconds = fillSecond;
                                p.RandomFill();
                            });
                        };
                        const auto literal = [&](TPuzzle& p) {
                            return Ignore([&] {
                                seconds = fillSecond;
                                Literal::RandomFill(p);
                            });
                        };
                        Compare(puzzle, "RandomFill", fast, literal, 0, context);
                    }
                    // Mostly line magic that the full board's digits obey.
                    if (lineMagic && fillable && turn % 4 != 1)
                        Scenarios::LinksFromDigits(filled);
                    const TPuzzle full = fillable ? filled : GreedyBoard(puzzle, random);

                    // Dense boards that propagation can fill, sparse ones, and scattered
                    // symbols that break rules.
                    for (int b = 0; b < budget.boards; ++b) {
                        TPuzzle start = full;
                        if (b == 1)
                            Scenarios::Scatter(start, 0.3, random);
                        else
                            Scenarios::Sparsen(start, b == 0 ? 0.75 : b == 2 ? 0.5 : 0.3, random);
                        const std::string where = context + " board " + std::to_string(b);
                        for (bool lm : {false, true})
                            if (lm == lineMagic || n <= 8)
                                Compare(
                                    start, "Solve", [lm](TPuzzle& p) { return int(p.Solve(lm)); },
                                    [lm](TPuzzle& p) { return int(Literal::Solve(p, lm)); }, 1,
                                    where + " withLineMagic=" + std::to_string(lm));
                        if (budget.sweeps)
                            CompareSweeps(start, lineMagic, where);
                    }

                    if (compareRuns && budget.thin)
                        Compare(
                            full, "ThinBoard",
                            [](TPuzzle& p) { return Ignore([&] { p.ThinBoard(); }); },
                            [](TPuzzle& p) { return Ignore([&] { Literal::ThinBoard(p); }); },
                            random(), context);

                    if (compareRuns && budget.generate && fillable) {
                        TPuzzle pattern = full;
                        Scenarios::Sparsen(pattern, 0.7, random);
                        const std::uint32_t second = seconds;
                        Compare(
                            pattern, "GenerateFromPattern",
                            [&](TPuzzle& p) {
                                return Ignore([&] {
                                    seconds = second;
                                    p.GenerateFromPattern();
                                });
                            },
                            [&](TPuzzle& p) {
                                return Ignore([&] {
                                    seconds = second;
                                    Literal::GenerateFromPattern(p);
                                });
                            },
                            random(), context);
                    }
                }
}

INSTANTIATE_TEST_SUITE_P(Dimensions, Differential, ::testing::Range(1, 11),
                         [](const auto& test) { return "N" + std::to_string(test.param); });

} // namespace
