// Depth-first search over the reasoner's states in a random order: the generator's random fill.
#pragma once

#include "search/internal/Budget.h"
#include "search/internal/Random.h"
#include "search/internal/Reasoner.h"

#include <cstdint>

namespace Search {

// Branches on the cell the reasoner chooses, trying its candidates in a random order. A node is
// one candidate tried. The draws, and so the boards made from a seed, follow the reasoner's
// choices exactly; the complete search is TEnumeration.
class TDepthFirst {
  public:
    TDepthFirst(const TReasoner& reasoner, const TBudget& budget, TRandom& random)
        : reasoner_(reasoner), counter_(budget), random_(random) {}

    // Visits every full board reachable from the state, in search order, until the visitor
    // returns false (Stopped) or the budget ends. The state need not be propagated.
    template <typename V> TSearchEnd Run(const TState& start, V&& visit) {
        end_ = TSearchEnd::Finished;
        TState state = start;
        Descend(state, visit, nullptr);
        return end_;
    }

    std::uint64_t Nodes() const { return counter_.Nodes(); }

  private:
    // `settled` is the state's parent, propagated, or null.
    template <typename V> bool Descend(TState& state, V& visit, const TState* settled) {
        if (!reasoner_.Propagate(state, settled))
            return true;
        if (state.Open.None()) {
            if (visit(static_cast<const TState&>(state)))
                return true;
            end_ = TSearchEnd::Stopped;
            return false;
        }
        const int cell = reasoner_.ChooseCell(state);
        int order[maxSymbols];
        int count = 0;
        for (unsigned m = reasoner_.Candidates(state, cell); m != 0; m &= m - 1)
            order[count++] = __builtin_ctz(m);
        random_.Shuffle(order, count);
        for (int i = 0; i < count; ++i) {
            if (!counter_.Tick(end_))
                return false;
            // The last candidate may use the state itself, with a copy of it as the parent.
            TState child = state;
            if (i + 1 == count) {
                reasoner_.Place(state, cell, order[i]);
                return Descend(state, visit, &child);
            }
            reasoner_.Place(child, cell, order[i]);
            if (!Descend(child, visit, &state))
                return false;
        }
        return true;
    }

    const TReasoner& reasoner_;
    TNodeCounter counter_;
    TRandom& random_;
    TSearchEnd end_ = TSearchEnd::Finished;
};

} // namespace Search
