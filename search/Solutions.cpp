// Solution counting: the checks of the board, then the search, with its budget and statuses.
#include "search/Solutions.h"

#include "platform/Errors.h"
#include "search/internal/Check.h"
#include "search/internal/Enumeration.h"
#include "search/internal/Model.h"

#include <algorithm>
#include <string>

namespace Search {
namespace {

TCountResult Ended(TCountStatus status, std::string message = {}) {
    TCountResult result;
    result.Status = status;
    result.Message = std::move(message);
    return result;
}

std::string ConversionMessage(char symbol) {
    return ConversionError(std::string(1, symbol)).what();
}

// The board's rows as one text of N x N cells; false, with the refusal, when it is no N x N
// board.
bool CellsOf(const TCharGrid& board, int n, std::string& cells, TCountResult& refusal) {
    if (int(board.size()) != n) {
        refusal = Ended(TCountStatus::Refused, "the board must have N rows");
        return false;
    }
    cells.reserve(std::size_t(n) * std::size_t(n));
    for (const std::string& row : board) {
        if (int(row.size()) != n) {
            refusal = Ended(TCountStatus::Refused, "every board row must have N symbols");
            return false;
        }
        cells += row;
    }
    return true;
}

// What the rule check settles before any search: a board that already breaks a rule has no
// solution, and a symbol that is no digit would meet the conversion in the judged pairs of some
// full board. False when the search must decide.
bool SettledByCheck(const TRuleSet& rules, const TModel& model, const std::string& cells,
                    TCountResult& settled) {
    char symbol = ' ';
    // Without judged pairs a board of fill symbols breaks a rule only where two equal ones meet
    // in a unit that counts them, which the search's load refuses too, counting none.
    const bool loadChecks =
        rules.Pairs().empty() && std::all_of(cells.begin(), cells.end(), [&](char s) {
            return s == ' ' || model.IndexOf[std::uint8_t(s)] >= 0;
        });
    if (!loadChecks && CheckBoard(rules, cells.data(), false, symbol) == TVerdict::Fails) {
        settled = Ended(TCountStatus::Complete);
        return true;
    }
    if (rules.Pairs().empty())
        return false;
    // A full board is judged as it stands.
    const TVerdict verdict = CheckBoard(rules, cells.data(), true, symbol);
    if (verdict == TVerdict::Raises) {
        settled = Ended(TCountStatus::ConversionError, ConversionMessage(symbol));
        return true;
    }
    if (cells.find(' ') != std::string::npos) {
        const TDigits& digits = DigitTable();
        for (const std::string& symbols : {cells, rules.FillSymbols()})
            for (char s : symbols)
                if (s != ' ' && !digits.Converts[std::uint8_t(s)]) {
                    settled = Ended(TCountStatus::ConversionError, ConversionMessage(s));
                    return true;
                }
    }
    if (verdict == TVerdict::Fails) {
        settled = Ended(TCountStatus::Complete);
        return true;
    }
    return false;
}

TBudget BudgetOf(const TCountOptions& options) {
    TBudget budget;
    budget.MaxNodes = options.MaxNodes;
    budget.Cancel = options.Cancel;
    if (options.MaxTime.count() > 0) {
        budget.HasDeadline = true;
        budget.Deadline = std::chrono::steady_clock::now() + options.MaxTime;
    }
    return budget;
}

TCountStatus StatusOf(TSearchEnd end) {
    switch (end) {
    case TSearchEnd::OutOfBudget:
        return TCountStatus::BudgetExhausted;
    case TSearchEnd::Cancelled:
        return TCountStatus::Cancelled;
    case TSearchEnd::Finished:
    case TSearchEnd::Stopped:
        break;
    }
    return TCountStatus::Complete;
}

} // namespace

TSolutionCounter::TSolutionCounter(const TRuleSet& rules)
    : rules_(rules), model_(std::make_unique<TModel>(rules)) {}

TSolutionCounter::~TSolutionCounter() = default;

TCountResult TSolutionCounter::Count(const TCharGrid& board, const TCountOptions& options) const {
    if (!rules_.Refusal().empty())
        return Ended(TCountStatus::Refused, rules_.Refusal());
    std::string cells;
    TCountResult result;
    if (!CellsOf(board, rules_.Dim(), cells, result))
        return result;
    if (options.Cancel != nullptr && options.Cancel->load())
        return Ended(TCountStatus::Cancelled);
    if (SettledByCheck(rules_, *model_, cells, result))
        return result;
    return Search(cells, BudgetOf(options), options.Limit < 1 ? 1 : options.Limit);
}

TCountResult TSolutionCounter::Search(const std::string& cells, const TBudget& budget,
                                      std::int64_t limit) const {
    const int n = rules_.Dim();
    TDeduction deduction(*model_);
    TState start;
    if (!deduction.Load(cells.data(), start))
        return Ended(TCountStatus::Complete);
    TEnumeration search(deduction, budget);
    TCountResult result;
    const TSearchEnd end = search.Run(start, [&](const TState& state, std::int64_t ways) {
        if (result.Count == 0) {
            // On a full board each symbol's places are the cells that hold it.
            std::string solved = cells;
            for (int s = 0; s < model_->Symbols; ++s)
                ForEachCell(state.Places[std::size_t(s)], [&](int cell) {
                    if (solved[std::size_t(cell)] == ' ')
                        solved[std::size_t(cell)] = model_->FillSymbols[std::size_t(s)];
                });
            result.FirstSolution = GridFromCells(solved, n);
        }
        // A board found may stand for more than the limit asks.
        result.Count = ways >= limit - result.Count ? limit : result.Count + ways;
        return result.Count < limit;
    });
    result.Nodes = search.Nodes();
    result.Status = StatusOf(end);
    return result;
}

TCountResult CountSolutions(const TRuleSet& rules, const TCharGrid& board,
                            const TCountOptions& options) {
    return TSolutionCounter(rules).Count(board, options);
}

TCountResult CountSolutions(const TPuzzle& puzzle, const TCountOptions& options) {
    return CountSolutions(TRuleSet(puzzle), puzzle.BoardLetters(), options);
}

const char* StatusName(TCountStatus status) {
    switch (status) {
    case TCountStatus::Complete:
        return "complete";
    case TCountStatus::BudgetExhausted:
        return "budget exhausted";
    case TCountStatus::Cancelled:
        return "cancelled";
    case TCountStatus::Refused:
        return "refused";
    case TCountStatus::ConversionError:
        return "conversion error";
    }
    return "";
}

} // namespace Search
