// The complete search: depth first over the deduction's branches, each full board counted once.
#pragma once

#include "search/internal/Budget.h"
#include "search/internal/Deduction.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

namespace Search {

// When templates take part in a search. They cost more than a few dozen guesses, and most
// boards need no more, so a search starts them at its 64th node, or its 256th where every area
// is a block (or there are none): there the locked candidates find most of what templates
// would, and a hard 9 x 9 puzzle is solved sooner by guessing. After a pass that removes
// nothing the next waits twice as many nodes (up to 64), after one that removes something it
// comes at the next node. Searches that share a pace (the uniqueness checks of one puzzle)
// start the way the last one ended: with templates at once where they were pruning.
class TTemplatePace {
  public:
    // Templates at every node, for the tests, so that they meet every board.
    void Always() { always_ = true; }

    void Start(bool blocks) {
        next_ = pruning_ ? 0 : blocks ? blocksFirstNode : firstNode;
        wait_ = 1;
    }
    bool Due(std::uint64_t node) const { return always_ || node >= next_; }
    void Used(std::uint64_t node, bool pruned) {
        pruning_ = pruned;
        wait_ = pruned ? 1 : std::min<std::uint64_t>(wait_ * 2, maxWait);
        next_ = node + wait_;
    }

  private:
    static constexpr std::uint64_t firstNode = 64;
    static constexpr std::uint64_t blocksFirstNode = 256;
    static constexpr std::uint64_t maxWait = 64;
    bool always_ = false;
    bool pruning_ = false;
    std::uint64_t next_ = firstNode;
    std::uint64_t wait_ = 1;
};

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

    // When templates take part; by default a pace of this search's own.
    void SharePace(TTemplatePace& pace) { pace_ = &pace; }

    // Calls visit(state, ways) for the full boards reachable from the state, in search order,
    // until it returns false (Stopped) or the budget ends. The state need not be propagated;
    // `settled`, when given, is a propagated state that the start narrows.
    template <typename V>
    TSearchEnd Run(const TState& start, V&& visit, const TState* settled = nullptr) {
        end_ = TSearchEnd::Finished;
        pace_->Start(!deduction_.Model().IrregularAreas);
        TState state = start;
        Descend(state, 1, visit, settled, true);
        return end_;
    }

    std::uint64_t Nodes() const { return counter_.Nodes(); }

  private:
    static std::int64_t Times(std::int64_t ways, int size) {
        constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
        return ways > most / size ? most : ways * size;
    }

    // `settled` is the state's parent, propagated, or null. `classesPossible` is false when
    // the parent's symbols could no longer fall into classes.
    template <typename V>
    bool Descend(TState& state, std::int64_t ways, V& visit, const TState* settled,
                 bool classesPossible) {
        TDeduction::TTemplateUse use = TDeduction::TTemplateUse::NotRun;
        const bool possible =
            deduction_.Propagate(state, pace_->Due(counter_.Nodes()), &use, settled);
        if (use != TDeduction::TTemplateUse::NotRun)
            pace_->Used(counter_.Nodes(), use == TDeduction::TTemplateUse::Pruned);
        if (!possible)
            return true;
        if (state.Open.None()) {
            if (visit(static_cast<const TState&>(state), ways))
                return true;
            end_ = TSearchEnd::Stopped;
            return false;
        }
        const TClasses classes =
            classesPossible ? deduction_.Classes(state) : deduction_.SingleClasses();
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
            // The last choice may use the state itself, with a copy of it as the parent.
            TState child = state;
            if (i + 1 == count) {
                deduction_.Place(state, cell, symbol);
                return Descend(state, Times(ways, size), visit, &child, classes.Possible);
            }
            deduction_.Place(child, cell, symbol);
            if (!Descend(child, Times(ways, size), visit, &state, classes.Possible))
                return false;
        }
        return true;
    }

    const TDeduction& deduction_;
    TNodeCounter counter_;
    const std::array<int, maxCells>* prefer_ = nullptr;
    TTemplatePace ownPace_;
    TTemplatePace* pace_ = &ownPace_;
    TSearchEnd end_ = TSearchEnd::Finished;
};

} // namespace Search
