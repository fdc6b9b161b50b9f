// Removal of givens, group by group, while the puzzle keeps its difficulty.
#include "search/Reduce.h"

#include "search/Search.h"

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

// Nodes one uniqueness search may take before the puzzle is started again.
constexpr std::uint64_t uniquenessBudget = 20000;

// Whether the board has no full board other than the solution. Any other one differs in a
// cell just emptied, since with those cells filled as in the solution the previous board was
// unique. Undecided within the budget: `exhausted` is set.
bool Unique(TEngine& engine, const std::string& board, const std::string& solution,
            const std::vector<int>& emptied, const std::atomic<bool>* cancel, bool& exhausted) {
    if (PropagationCompletes(engine, board))
        return true;
    const TModel& model = engine.Model();
    TBudget budget;
    budget.MaxNodes = uniquenessBudget;
    budget.Cancel = cancel;
    for (int cell : emptied) {
        TState state;
        if (!engine.Load(board.data(), state))
            return false;
        const int symbol = model.IndexOf[std::uint8_t(solution[std::size_t(cell)])];
        state.Places[std::size_t(symbol)].Clear(cell);
        TSearch search(engine, budget);
        bool found = false;
        const TSearchEnd end = search.Run(state, [&](const TState&) {
            found = true;
            return false;
        });
        if (end == TSearchEnd::OutOfBudget || end == TSearchEnd::Cancelled) {
            exhausted = true;
            return false;
        }
        if (found)
            return false;
    }
    return true;
}

} // namespace

bool PropagationCompletes(TEngine& engine, const std::string& board) {
    TState state;
    return engine.Load(board.data(), state) && engine.Propagate(state) && state.Open.None();
}

TReduceEnd Reduce(TEngine& engine, const std::string& solution, TSymmetry symmetry,
                  TDifficulty difficulty, TRandom& random, const std::atomic<bool>* cancel,
                  std::string& board) {
    board = solution;
    std::vector<std::vector<int>> groups = Groups(engine.Model().Dim, symmetry);
    random.Shuffle(groups.data(), int(groups.size()));
    for (const std::vector<int>& group : groups) {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed))
            return TReduceEnd::Cancelled;
        std::string trial = board;
        for (int cell : group)
            trial[std::size_t(cell)] = ' ';
        bool exhausted = false;
        const bool keeps = difficulty == TDifficulty::Logic
                               ? PropagationCompletes(engine, trial)
                               : Unique(engine, trial, solution, group, cancel, exhausted);
        if (exhausted)
            return cancel != nullptr && cancel->load() ? TReduceEnd::Cancelled
                                                       : TReduceEnd::Restart;
        if (keeps)
            board = trial;
    }
    return TReduceEnd::Done;
}

} // namespace Search
