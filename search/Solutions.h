// Counting the full boards that complete a board under a puzzle's rules, up to a limit.
#pragma once

#include "engine/Puzzle.h"
#include "rules/RuleSet.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace Search {

enum class TCountStatus {
    Complete,        // the search ended: Count is exact, or equals Limit (at least that many)
    BudgetExhausted, // the node or time budget ran out: Count is a lower bound
    Cancelled,       // the cancel flag was set: Count is a lower bound
    Refused,         // the input cannot be searched; Message says why
    ConversionError, // the check would raise the conversion error; Message is its text
};

struct TCountOptions {
    // Stop once this many solutions are found: 1 finds one, 2 decides uniqueness.
    std::int64_t Limit = 2;
    // Search nodes allowed (a node is one guess tried); 0 for no bound.
    std::uint64_t MaxNodes = 0;
    // Wall time allowed; zero for no bound. Node budgets give the same answer on every
    // machine, time budgets do not.
    std::chrono::milliseconds MaxTime{0};
    // Polled during the search; when it reads true the search stops with Cancelled.
    const std::atomic<bool>* Cancel = nullptr;
};

struct TCountResult {
    TCountStatus Status = TCountStatus::Complete;
    std::int64_t Count = 0;
    // The first solution found, valid when Count > 0: N rows of N symbols.
    TCharGrid FirstSolution;
    std::uint64_t Nodes = 0;
    std::string Message;

    bool Unique() const { return Status == TCountStatus::Complete && Count == 1; }
};

// Counts the full boards that keep every symbol of the board (the space is an empty cell), put
// a fill symbol of the rules into every empty cell, and pass the rule check with the line-magic
// rule. The board is N rows of N symbols; a board of another size is refused.
//
// Exact for every input the rule check accepts: repeated alphabet entries, '*' and the space
// in the alphabet, symbols outside the alphabet on the board, areas of any size, cells in no
// area, odd `Links` values. A board that already breaks a rule counts 0. With line magic on
// (and N of 2 or more) a symbol that is no digit, on the board or among the fill symbols, is
// reported as ConversionError with the checker's message, since the check of a full board
// meets it in a judged pair.
TCountResult CountSolutions(const TRuleSet& rules, const TCharGrid& board,
                            const TCountOptions& options = {});

// The same from the puzzle's current board (the letters of its board cells: the givens in Edit
// mode, the givens and the player's entries in Play mode) and its rules. Changes nothing.
TCountResult CountSolutions(const TPuzzle& puzzle, const TCountOptions& options = {});

struct TModel;
struct TBudget;

// Counts for many boards under the same rules, compiling the rules for the search once. The
// rules must outlive the counter.
class TSolutionCounter {
  public:
    explicit TSolutionCounter(const TRuleSet& rules);
    ~TSolutionCounter();
    TSolutionCounter(const TSolutionCounter&) = delete;
    TSolutionCounter& operator=(const TSolutionCounter&) = delete;

    TCountResult Count(const TCharGrid& board, const TCountOptions& options = {}) const;

  private:
    TCountResult Search(const std::string& cells, const TBudget& budget, std::int64_t limit) const;

    const TRuleSet& rules_;
    std::unique_ptr<TModel> model_;
};

// A short text for a status: "complete", "budget exhausted", "cancelled", "refused",
// "conversion error".
const char* StatusName(TCountStatus status);

} // namespace Search
