// Solution counting: the checks of the board, then the search, with its budget and statuses.
#include "search/Solutions.h"

#include "platform/Errors.h"
#include "search/Check.h"
#include "search/Model.h"
#include "search/Search.h"

#include <string>

namespace Search {
namespace {

TCountResult Ended(TCountStatus status, std::string message = {}) {
    TCountResult result;
    result.Status = status;
    result.Message = std::move(message);
    return result;
}

// Guesses allowed to the search with singles alone before it starts again with the stronger
// reasoning.
constexpr std::uint64_t quickNodes = 64;

std::string ConversionMessage(char symbol) {
    return ConversionError(std::string(1, symbol)).what();
}

TCharGrid ToGrid(const std::string& cells, int n) {
    TCharGrid grid;
    for (int r = 0; r < n; ++r)
        grid.push_back(cells.substr(std::size_t(r) * std::size_t(n), std::size_t(n)));
    return grid;
}

} // namespace

TSolutionCounter::TSolutionCounter(const TRules& rules)
    : rules_(rules), model_(std::make_unique<TModel>(rules)) {}

TSolutionCounter::~TSolutionCounter() = default;

TCountResult TSolutionCounter::Count(const TCharGrid& board, const TCountOptions& options) const {
    if (!rules_.Refusal().empty())
        return Ended(TCountStatus::Refused, rules_.Refusal());
    const int n = rules_.Dim();
    if (int(board.size()) != n)
        return Ended(TCountStatus::Refused, "the board must have N rows");
    std::string cells;
    for (const std::string& row : board) {
        if (int(row.size()) != n)
            return Ended(TCountStatus::Refused, "every board row must have N symbols");
        cells += row;
    }
    if (options.Cancel != nullptr && options.Cancel->load())
        return Ended(TCountStatus::Cancelled);

    char symbol = ' ';
    if (CheckBoard(rules_, cells.data(), false, symbol) == TVerdict::Fails)
        return Ended(TCountStatus::Complete);
    if (!rules_.Pairs().empty()) {
        // A full board is judged as it stands; otherwise a symbol that is no digit would meet
        // the conversion in some full board's judged pairs.
        const TVerdict verdict = CheckBoard(rules_, cells.data(), true, symbol);
        if (verdict == TVerdict::Raises)
            return Ended(TCountStatus::ConversionError, ConversionMessage(symbol));
        const TDigits& digits = Digits();
        const bool full = cells.find(' ') == std::string::npos;
        if (!full) {
            for (char s : cells)
                if (s != ' ' && !digits.Converts[std::uint8_t(s)])
                    return Ended(TCountStatus::ConversionError, ConversionMessage(s));
            for (char s : rules_.FillSymbols())
                if (!digits.Converts[std::uint8_t(s)])
                    return Ended(TCountStatus::ConversionError, ConversionMessage(s));
        }
        if (verdict == TVerdict::Fails)
            return Ended(TCountStatus::Complete);
    }

    TBudget budget;
    budget.MaxNodes = options.MaxNodes;
    budget.Cancel = options.Cancel;
    if (options.MaxTime.count() > 0) {
        budget.HasDeadline = true;
        budget.Deadline = std::chrono::steady_clock::now() + options.MaxTime;
    }
    const std::int64_t limit = options.Limit < 1 ? 1 : options.Limit;

    // Singles settle most boards within a few guesses. A board that takes more is searched
    // again from the start with the stronger reasoning, which costs more per node and saves
    // many nodes on hard boards.
    TCountResult result;
    TSearchEnd end = TSearchEnd::Finished;
    for (bool strong : {false, true}) {
        TEngine engine(*model_);
        engine.Strengthen(strong);
        TState start;
        if (!engine.Load(cells.data(), start))
            return Ended(TCountStatus::Complete);
        TBudget phase = budget;
        if (!strong && (budget.MaxNodes == 0 || budget.MaxNodes > quickNodes))
            phase.MaxNodes = quickNodes;
        else if (strong && budget.MaxNodes != 0)
            phase.MaxNodes = budget.MaxNodes - result.Nodes;
        TSearch search(engine, phase);
        result.Count = 0;
        end = search.Run(start, [&](const TState& state) {
            if (result.Count++ == 0) {
                std::string solved = cells;
                for (int cell = 0; cell < n * n; ++cell)
                    if (solved[std::size_t(cell)] == ' ')
                        solved[std::size_t(cell)] =
                            model_->FillSymbols[std::size_t(engine.SymbolAt(state, cell))];
                result.FirstSolution = ToGrid(solved, n);
            }
            return result.Count < limit;
        });
        result.Nodes += search.Nodes();
        const bool quickRanOut =
            !strong && end == TSearchEnd::OutOfBudget && phase.MaxNodes != budget.MaxNodes;
        if (!quickRanOut)
            break;
    }
    switch (end) {
    case TSearchEnd::Finished:
    case TSearchEnd::Stopped:
        result.Status = TCountStatus::Complete;
        break;
    case TSearchEnd::OutOfBudget:
        result.Status = TCountStatus::BudgetExhausted;
        break;
    case TSearchEnd::Cancelled:
        result.Status = TCountStatus::Cancelled;
        break;
    }
    return result;
}

TCountResult CountSolutions(const TRules& rules, const TCharGrid& board,
                            const TCountOptions& options) {
    return TSolutionCounter(rules).Count(board, options);
}

TCountResult CountSolutions(const TPuzzle& puzzle, const TCountOptions& options) {
    return CountSolutions(TRules(puzzle), puzzle.BoardLetters(), options);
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
