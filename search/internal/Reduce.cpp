// Removal of givens, group by group, while the puzzle keeps its difficulty.
#include "search/internal/Reduce.h"

#include "search/internal/DepthFirst.h"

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

// Guesses one uniqueness search may take with singles alone, and then with the stronger
// reasoning before the puzzle is started again.
constexpr std::uint64_t quickNodes = 64;
constexpr std::uint64_t uniquenessBudget = 20000;

// The reasoners of one reduction: singles, as the propagation solver reasons, and stronger.
struct TReasoners {
    TReasoner singles;
    TReasoner strong;
};

// Whether propagation alone fills the board.
bool PropagationCompletes(TReasoner& reasoner, const std::string& board) {
    TState state;
    return reasoner.Load(board.data(), state) && reasoner.Propagate(state) && state.Open.None();
}

enum class TFound { No, Yes, Undecided };

// Whether some full board completes the state, searched within the budget.
TFound FindBoard(const TReasoner& reasoner, const TState& state, const TBudget& budget,
                 const std::array<int, maxCells>& preferred) {
    TDepthFirst search(reasoner, budget);
    search.Prefer(&preferred);
    bool found = false;
    const TSearchEnd end = search.Run(state, [&](const TState&) {
        found = true;
        return false;
    });
    if (end == TSearchEnd::OutOfBudget || end == TSearchEnd::Cancelled)
        return TFound::Undecided;
    return found ? TFound::Yes : TFound::No;
}

// Whether the board has no full board other than the solution. Any other one differs in a
// cell just emptied, since with those cells filled as in the solution the previous board was
// unique. Undecided within the budget: `exhausted` is set.
bool Unique(TReasoners& reasoners, const std::string& board, const std::string& solution,
            const std::vector<int>& emptied, const std::atomic<bool>* cancel, bool& exhausted) {
    TState loaded;
    if (!reasoners.singles.Load(board.data(), loaded))
        return false;
    TState propagated = loaded;
    if (reasoners.singles.Propagate(propagated) && propagated.Open.None())
        return true;
    const TModel& model = reasoners.singles.Model();
    // Another full board most likely differs from the solution in few cells: the search
    // tries the solution's symbol first.
    std::array<int, maxCells> preferred{};
    for (int cell = 0; cell < model.Cells; ++cell)
        preferred[std::size_t(cell)] = model.IndexOf[std::uint8_t(solution[std::size_t(cell)])];
    TBudget quick;
    quick.MaxNodes = quickNodes;
    quick.Cancel = cancel;
    TBudget full = quick;
    full.MaxNodes = uniquenessBudget;
    bool strongReady = false;
    for (int cell : emptied) {
        const int symbol = model.IndexOf[std::uint8_t(solution[std::size_t(cell)])];
        TState state = loaded;
        state.Places[std::size_t(symbol)].Clear(cell);
        TFound found = FindBoard(reasoners.singles, state, quick, preferred);
        if (found == TFound::Undecided) {
            // The strong reasoner chooses its units and their overlaps as it loads the board.
            if (!strongReady) {
                TState unused;
                reasoners.strong.Load(board.data(), unused);
                strongReady = true;
            }
            found = FindBoard(reasoners.strong, state, full, preferred);
        }
        if (found == TFound::Undecided) {
            exhausted = true;
            return false;
        }
        if (found == TFound::Yes)
            return false;
    }
    return true;
}

} // namespace

TReduceEnd Reduce(const TModel& model, const std::string& solution, TSymmetry symmetry,
                  TDifficulty difficulty, TRandom& random, const std::atomic<bool>* cancel,
                  std::string& board) {
    TReasoners reasoners{TReasoner(model), TReasoner(model)};
    reasoners.strong.Strengthen(true);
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
