// One unique puzzle for a kind and a seed: areas, a random full board, removal, grade.
#include "search/Generator.h"

#include "engine/LinkCodes.h"

#include "search/Model.h"
#include "search/RandomAreas.h"
#include "search/Reduce.h"
#include "search/Search.h"
#include "search/Solutions.h"

namespace Search {
namespace {

std::string DefaultAlphabet(int n) {
    return n < 10 ? std::string("123456789").substr(0, std::size_t(n)) : "0123456789";
}

TCharGrid ToGrid(const std::string& cells, int n) {
    TCharGrid grid;
    for (int r = 0; r < n; ++r)
        grid.push_back(cells.substr(std::size_t(r) * std::size_t(n), std::size_t(n)));
    return grid;
}

// The areas of a layout, named by alphabet symbols: blocks, random connected areas, or
// spaces for the kinds without areas.
TCharGrid MakeAreas(const TGenerateOptions& options, const std::string& alphabet, TRandom& random) {
    const int n = options.Dim;
    TCharGrid areas(std::size_t(n), std::string(std::size_t(n), ' '));
    if (options.Kind == TKind::Blocks) {
        const int h = options.BlockRows;
        const int w = options.BlockColumns;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                areas[std::size_t(r)][std::size_t(c)] =
                    alphabet[std::size_t(r / h) * std::size_t(n / w) + std::size_t(c / w)];
    } else if (options.Kind == TKind::Jigsaw) {
        const TAreaMap map = RandomAreas(n, random);
        for (int cell = 0; cell < n * n; ++cell)
            areas[std::size_t(cell / n)][std::size_t(cell % n)] = alphabet[map[std::size_t(cell)]];
    }
    return areas;
}

// The marks of every neighbour pair whose digits add up to the magic sum.
TIntGrid LinksFrom(const std::string& solution, int n, std::int32_t magicSum) {
    const TDigits& digits = Digits();
    auto sums = [&](int a, int b) {
        return std::int64_t(digits.Value[std::uint8_t(solution[std::size_t(a)])]) +
                   digits.Value[std::uint8_t(solution[std::size_t(b)])] ==
               magicSum;
    };
    TIntGrid links(std::size_t(n), std::vector<std::int32_t>(std::size_t(n), 0));
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int cell = r * n + c;
            links[std::size_t(r)][std::size_t(c)] =
                LinkCode(c < n - 1 && sums(cell, cell + 1), r < n - 1 && sums(cell, cell + n));
        }
    return links;
}

// Nodes a random fill may take before it starts again with new choices, and the fills tried
// on one layout of areas before it is drawn again. Most layouts have full boards, but a fill
// that goes wrong early can search long without finding one; short fills started again often
// find one soonest.
constexpr std::uint64_t fillBudget = 100;
constexpr int fillsPerLayout = 4;

bool Cancelled(const std::atomic<bool>* cancel) {
    return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The grade: givens, whether the propagation solver completes the puzzle, and the nodes the
// search takes to prove it unique.
TGrade Grade(const TGeneratedPuzzle& made, int restarts) {
    TGrade grade;
    grade.Restarts = restarts;
    for (const std::string& row : made.Givens)
        for (char s : row)
            grade.Givens += s != ' ' ? 1 : 0;
    TPuzzle puzzle = ToPuzzle(made);
    TCountOptions options;
    options.Limit = 2;
    grade.SearchNodes = CountSolutions(puzzle, options).Nodes;
    puzzle.Solve(true);
    grade.PropagationSolves = puzzle.IsComplete();
    return grade;
}

} // namespace

TGenerateResult GeneratePuzzle(const TGenerateOptions& options, std::uint64_t seed,
                               const std::atomic<bool>* cancel) {
    TGenerateResult result;
    result.Message = CheckOptions(options);
    if (!result.Message.empty()) {
        result.Status = TGenerateStatus::Refused;
        return result;
    }
    const int n = options.Dim;
    const std::string alphabet = options.Alphabet.empty() ? DefaultAlphabet(n) : options.Alphabet;
    const bool diagonals = options.Kind == TKind::Veltrix || options.Diagonals;
    const bool numberPlace = options.Kind == TKind::Blocks || options.Kind == TKind::Jigsaw;
    const bool lineMagic = options.Kind == TKind::LineMagic;
    std::int32_t magicSum = 0;
    if (lineMagic) {
        const TDigits& digits = Digits();
        std::int32_t low = 9;
        std::int32_t high = 0;
        for (char s : alphabet) {
            low = std::min(low, digits.Value[std::uint8_t(s)]);
            high = std::max(high, digits.Value[std::uint8_t(s)]);
        }
        magicSum = options.MagicSum ? *options.MagicSum : low + high;
    }

    TRandom random(seed);
    const std::string empty(std::size_t(n * n), ' ');
    for (int restarts = 0;; ++restarts) {
        if (Cancelled(cancel)) {
            result.Status = TGenerateStatus::Cancelled;
            return result;
        }
        // A random full board under every rule but line magic, whose marks come from it.
        const TCharGrid areas = MakeAreas(options, alphabet, random);
        const TRules fillRules(n, alphabet, diagonals, numberPlace, areas, false, {}, 0);
        const TModel fillModel(fillRules);
        TEngine fillEngine(fillModel);
        // Irregular areas need the stronger propagation to fill; for the others it costs more
        // than it saves.
        fillEngine.Strengthen(options.Kind == TKind::Jigsaw);
        TState start;
        if (!fillEngine.Load(empty.data(), start))
            continue;
        TBudget budget;
        budget.MaxNodes = fillBudget;
        budget.Cancel = cancel;
        std::string solution;
        for (int fill = 0; fill < fillsPerLayout && solution.empty(); ++fill) {
            TSearch search(fillEngine, budget, &random);
            search.Run(start, [&](const TState& state) {
                solution = empty;
                for (int cell = 0; cell < n * n; ++cell)
                    solution[std::size_t(cell)] =
                        fillModel.FillSymbols[std::size_t(fillEngine.SymbolAt(state, cell))];
                return false;
            });
            if (fill > 0)
                ++restarts;
        }
        if (solution.empty())
            continue;

        const TIntGrid links = lineMagic ? LinksFrom(solution, n, magicSum) : TIntGrid{};
        const TRules rules(n, alphabet, diagonals, numberPlace, areas, lineMagic, links, magicSum);
        const TModel model(rules);
        std::string givens;
        const TReduceEnd end =
            Reduce(model, solution, options.Symmetry, options.Difficulty, random, cancel, givens);
        if (end == TReduceEnd::Cancelled) {
            result.Status = TGenerateStatus::Cancelled;
            return result;
        }
        if (end == TReduceEnd::Restart)
            continue;

        TGeneratedPuzzle& made = result.Puzzle;
        made.Seed = seed;
        made.Dim = n;
        made.Alphabet = alphabet;
        made.Diagonals = diagonals;
        made.NumberPlace = numberPlace;
        made.Areas = areas;
        made.LineMagic = lineMagic;
        made.MagicSum = magicSum;
        made.Links = lineMagic
                         ? links
                         : TIntGrid(std::size_t(n), std::vector<std::int32_t>(std::size_t(n), 0));
        made.Givens = ToGrid(givens, n);
        made.Solution = ToGrid(solution, n);
        made.Grade = Grade(made, restarts);
        result.Status = TGenerateStatus::Done;
        return result;
    }
}

} // namespace Search
