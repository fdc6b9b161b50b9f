// The complete search: depth first over the deduction's branches, each full board counted once.
#pragma once

#include "search/internal/Budget.h"
#include "search/internal/Deduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Search {

// Visits the full boards that complete a state. A class of interchangeable symbols is tried
// through one of its symbols, and each full board found then stands for as many as the
// classes along its path multiply to, its `ways`. A node is one choice tried.
class TEnumeration {
  public:
    TEnumeration(const TDeduction& deduction, const TBudget& budget)
        : deduction_(deduction), counter_(budget) {}

    // Tries the given symbol of each cell first (-1: none): a search for a board that differs
    // from a known one little finds it soonest near that board.
    void Prefer(const std::array<int, maxCells>* symbols) { prefer_ = symbols; }

    // Templates at every node from the first, for the tests, so that they meet every board.
    void TemplatesEverywhere() {
        nextTemplates_ = 0;
        adaptive_ = false;
    }

    // Calls visit(state, ways) for the full boards reachable from the state, in search order,
    // until it returns false (Stopped) or the budget ends. The state need not be propagated.
    template <typename V> TSearchEnd Run(const TState& start, V&& visit) {
        end_ = TSearchEnd::Finished;
        TState state = start;
        Descend(state, 1, visit);
        return end_;
    }

    std::uint64_t Nodes() const { return counter_.Nodes(); }

  private:
    static std::int64_t Times(std::int64_t ways, int size) {
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        return ways > most / size ? most : ways * size;
    }

    template <typename V> bool Descend(TState& state, std::int64_t ways, V& visit) {
        TDeduction::TTemplateUse use = TDeduction::TTemplateUse::NotRun;
        const bool possible = deduction_.Propagate(state, counter_.Nodes() >= nextTemplates_, &use);
        if (use != TDeduction::TTemplateUse::NotRun && adaptive_) {
            const bool pruned = use == TDeduction::TTemplateUse::Pruned;
            templateWait_ = pruned ? 1 : std::min<std::uint64_t>(templateWait_ * 2, maxWait);
            nextTemplates_ = counter_.Nodes() + templateWait_;
        }
        if (!possible)
            return true;
        if (state.Open.None()) {
            if (visit(static_cast<const TState&>(state), ways))
                return true;
            end_ = TSearchEnd::Stopped;
            return false;
        }
        const TClasses classes = deduction_.Classes(state);
        const TBranch branch = deduction_.Choose(state, classes);
        int order[maxCells];
        int count = 0;
        if (branch.Cell >= 0) {
            for (unsigned m = branch.Symbols; m != 0; m &= m - 1)
                order[count++] = __builtin_ctz(m);
            if (prefer_ != nullptr) {
                const int wanted = (*prefer_)[std::size_t(branch.Cell)];
                // The wanted symbol stands for its class and is tried first.
                for (int i = 0; i < count && wanted >= 0; ++i)
                    if (order[i] == classes.Representative[std::size_t(wanted)]) {
                        order[i] = order[0];
                        order[0] = wanted;
                        break;
                    }
            }
        } else {
            ForEachCell(branch.Places, [&](int cell) { order[count++] = cell; });
            if (prefer_ != nullptr)
                for (int i = 1; i < count; ++i)
                    if ((*prefer_)[std::size_t(order[i])] == branch.Symbol) {
                        std::swap(order[0], order[i]);
                        break;
                    }
        }
        for (int i = 0; i < count; ++i) {
            if (!counter_.Tick(end_))
                return false;
            const int cell = branch.Cell >= 0 ? branch.Cell : order[i];
            const int symbol = branch.Cell >= 0 ? order[i] : branch.Symbol;
            // A symbol's places are each tried; a cell's symbol stands for its class.
            const int size =
                branch.Cell >= 0
                    ? classes.Size[std::size_t(classes.Representative[std::size_t(symbol)])]
                    : 1;
            // The last choice may use the state itself.
            if (i + 1 == count) {
                deduction_.Place(state, cell, symbol);
                return Descend(state, Times(ways, size), visit);
            }
            TState child = state;
            deduction_.Place(child, cell, symbol);
            if (!Descend(child, Times(ways, size), visit))
                return false;
        }
        return true;
    }

    const TDeduction& deduction_;
    TNodeCounter counter_;
    const std::array<int, maxCells>* prefer_ = nullptr;
    // Most boards that need guesses at all need only a few dozen, and templates cost more than
    // those: a search uses them from its 64th node on. Where they remove nothing they wait
    // twice as many nodes each time, up to maxWait; where they prune they run at every node.
    static constexpr std::uint64_t maxWait = 64;
    std::uint64_t nextTemplates_ = 64;
    std::uint64_t templateWait_ = 1;
    bool adaptive_ = true;
    TSearchEnd end_ = TSearchEnd::Finished;
};

} // namespace Search
