// Removal of givens, group by group, while the puzzle keeps its difficulty.
#include "search/internal/Reduce.h"

#include "search/internal/Enumeration.h"

#include <vector>

namespace Search {
namespace {

// The cells that the symmetry maps onto each other, each group once, in row order of its first
// cell.
std::vector<std::vector<int>> Groups(int n, TSymmetry symmetry) {
    std::vector<std::vector<int>> groups;
    for (int cell = 0; cell < n * n; ++cell) {
        const int r = cell / n;
        const int c = cell % n;
        int image = cell;
        if (symmetry == TSymmetry::Rotate)
            image = (n - 1 - r) * n + (n - 1 - c);
        else if (symmetry == TSymmetry::Mirror)
            image = r * n + (n - 1 - c);
        if (image < cell)
            continue;
        groups.push_back(image == cell ? std::vector<int>{cell} : std::vector<int>{cell, image});
    }
    return groups;
}

// Guesses one uniqueness search may take before the puzzle is started again.
constexpr std::uint64_t uniquenessBudget = 20000;

// The reasoning of one reduction: singles, as the propagation solver reasons, for the logic
// difficulty, and the complete search's for uniqueness.
struct TReasoners {
    TReasoner singles;
    TDeduction deduction;
    TTemplatePace pace;
};

// Whether propagation alone fills the board.
bool PropagationCompletes(TReasoner& reasoner, const std::string& board) {
    TState state;
    return reasoner.Load(board.data(), state) && reasoner.Propagate(state) && state.Open.None();
}

enum class TFound { No, Yes, Undecided };

// Whether some full board completes the state, searched within the budget.
TFound FindBoard(TReasoners& reasoners, const TState& state, const TBudget& budget,
                 const std::array<int, maxCells>& preferred) {
    TEnumeration search(reasoners.deduction, budget);
    search.Prefer(&preferred);
    search.SharePace(reasoners.pace);
    bool found = false;
    const TSearchEnd end = search.Run(state, [&](const TState&, std::int64_t) {
        found = true;
        return false;
    });
    if (end == TSearchEnd::OutOfBudget || end == TSearchEnd::Cancelled)
        return TFound::Undecided;
    return found ? TFound::Yes : TFound::No;
}

// Whether the board has no full board other than the solution. Any other one differs in a
// cell just emptied, since with those cells filled as in the solution the previous board was
// unique; once no other board differs in one of them, the others agree with the solution
// there too. Undecided within the budget: `exhausted` is set.
bool Unique(TReasoners& reasoners, const std::string& board, const std::string& solution,
            const std::vector<int>& emptied, const std::atomic<bool>* cancel, bool& exhausted) {
    TDeduction& deduction = reasoners.deduction;
    // Templates wait for the search: on most boards singles and a few guesses decide sooner.
    TState known;
    if (!deduction.Load(board.data(), known) || !deduction.Propagate(known, false))
        return false;
    if (known.Open.None())
        return true;
    const TModel& model = deduction.Model();
    // Another full board most likely differs from the solution in few cells: the search
    // tries the solution's symbol first.
    std::array<int, maxCells> preferred{};
    for (int cell = 0; cell < model.Cells; ++cell)
        preferred[std::size_t(cell)] = model.IndexOf[std::uint8_t(solution[std::size_t(cell)])];
    TBudget budget;
    budget.MaxNodes = uniquenessBudget;
    budget.Cancel = cancel;
    for (int cell : emptied) {
        if (!known.Open.Has(cell))
            continue;
        const int symbol = preferred[std::size_t(cell)];
        TState state = known;
        state.Places[std::size_t(symbol)].Clear(cell);
        const TFound found = FindBoard(reasoners, state, budget, preferred);
        if (found == TFound::Undecided) {
            exhausted = true;
            return false;
        }
        if (found == TFound::Yes)
            return false;
        deduction.Place(known, cell, symbol);
    }
    return true;
}

} // namespace

TReduceEnd Reduce(const TModel& model, const std::string& solution, TSymmetry symmetry,
                  TDifficulty difficulty, TRandom& random, const std::atomic<bool>* cancel,
                  std::string& board) {
    TReasoners reasoners{TReasoner(model), TDeduction(model), {}};
    board = solution;
    std::vector<std::vector<int>> groups = Groups(model.Dim, symmetry);
    random.Shuffle(groups.data(), int(groups.size()));
    for (const std::vector<int>& group : groups) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return TReduceEnd::Cancelled;
        std::string trial = board;
        for (int cell : group)
            trial[std::size_t(cell)] = ' ';
        bool exhausted = false;
        const bool keeps = difficulty == TDifficulty::Logic
                               ? PropagationCompletes(reasoners.singles, trial)
                               : Unique(reasoners, trial, solution, group, cancel, exhausted);
        if (exhausted)
            return cancel != nullptr && cancel->load() ? TReduceEnd::Cancelled
                                                       : TReduceEnd::Restart;
        if (keeps)
            board = trial;
    }
    return TReduceEnd::Done;
}

} // namespace Search
