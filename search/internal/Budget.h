// What a search may spend: nodes, wall time, and a cancel flag polled now and then.
#pragma once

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

// Counts the nodes of one search against its budget. The clock and the flag are read every
// 1024 nodes, which keeps them out of the cost of a node.
class TNodeCounter {
  public:
    explicit TNodeCounter(const TBudget& budget) : budget_(budget) {}

    // Counts one more node; false, with the reason in `end`, when the budget allows none.
    bool Tick(TSearchEnd& end) {
        if (budget_.MaxNodes != 0 && nodes_ >= budget_.MaxNodes) {
            end = TSearchEnd::OutOfBudget;
            return false;
        }
        ++nodes_;
        if ((nodes_ & 1023) != 0)
            return true;
        if (budget_.Cancel != nullptr && budget_.Cancel->load(std::memory_order_relaxed)) {
            end = TSearchEnd::Cancelled;
            return false;
        }
        if (budget_.HasDeadline && std::chrono::steady_clock::now() >= budget_.Deadline) {
            end = TSearchEnd::OutOfBudget;
            return false;
        }
        return true;
    }

    std::uint64_t Nodes() const { return nodes_; }

  private:
    TBudget budget_;
    std::uint64_t nodes_ = 0;
};

} // namespace Search
