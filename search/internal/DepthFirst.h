// Depth-first search over the reasoner's states, with a node budget, a deadline and a cancel flag.
#pragma once

#include "search/internal/Random.h"
#include "search/internal/Reasoner.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>

namespace Search {

struct TBudget {
    std::uint64_t MaxNodes = 0; // 0: no bound
    bool HasDeadline = false;
    std::chrono::steady_clock::time_point Deadline{};
    const std::atomic<bool>* Cancel = nullptr;
};

enum class TSearchEnd { Finished, Stopped, OutOfBudget, Cancelled };

// Branches on the cell the reasoner chooses, trying its candidates in symbol order or, with a
// random source, in a random order. A node is one candidate tried.
class TDepthFirst {
  public:
    TDepthFirst(const TReasoner& reasoner, const TBudget& budget, TRandom* random = nullptr)
        : reasoner_(reasoner), budget_(budget), random_(random) {}

    // Tries the given symbol of each cell first (-1: none): a search for a board that differs
    // from a known one little finds it soonest near that board.
    void Prefer(const std::array<int, maxCells>* symbols) { prefer_ = symbols; }

    // Visits every full board reachable from the state, in search order, until the visitor
    // returns false (Stopped) or the budget ends. The state need not be propagated.
    template <typename V> TSearchEnd Run(const TState& start, V&& visit) {
        end_ = TSearchEnd::Finished;
        TState state = start;
        Descend(state, visit);
        return end_;
    }

    std::uint64_t Nodes() const { return nodes_; }

  private:
    template <typename V> bool Descend(TState& state, V& visit) {
        if (!reasoner_.Propagate(state))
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
        if (random_ != nullptr)
            random_->Shuffle(order, count);
        if (prefer_ != nullptr)
            for (int i = 1; i < count; ++i)
                if (order[i] == (*prefer_)[std::size_t(cell)]) {
                    std::swap(order[0], order[i]);
                    break;
                }
        for (int i = 0; i < count; ++i) {
            if (!Tick())
                return false;
            // The last candidate may use the state itself.
            if (i + 1 == count) {
                reasoner_.Place(state, cell, order[i]);
                return Descend(state, visit);
            }
            TState child = state;
            reasoner_.Place(child, cell, order[i]);
            if (!Descend(child, visit))
                return false;
        }
        return true;
    }

    bool Tick() {
        if (budget_.MaxNodes != 0 && nodes_ >= budget_.MaxNodes) {
            end_ = TSearchEnd::OutOfBudget;
            return false;
        }
        ++nodes_;
        if ((nodes_ & 1023) != 0)
            return true;
        if (budget_.Cancel != nullptr && budget_.Cancel->load(std::memory_order_relaxed)) {
            end_ = TSearchEnd::Cancelled;
            return false;
        }
        if (budget_.HasDeadline && std::chrono::steady_clock::now() >= budget_.Deadline) {
            end_ = TSearchEnd::OutOfBudget;
            return false;
        }
        return true;
    }

    const TReasoner& reasoner_;
    TBudget budget_;
    TRandom* random_;
    const std::array<int, maxCells>* prefer_ = nullptr;
    std::uint64_t nodes_ = 0;
    TSearchEnd end_ = TSearchEnd::Finished;
};

} // namespace Search
