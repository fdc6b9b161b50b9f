// Any puzzle file the reader loads, counted by the search: never a crash; the first solution
// keeps the board's symbols and passes the rule check; on boards of up to nine cells the count
// is that of trying every symbol in every empty cell; a board with one solution is graded, and
// every step places the solution's symbols and removes none of them.
#include "engine/Puzzle.h"
#include "platform/Errors.h"
#include "search/Grading.h"
#include "search/Solutions.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Full boards that pass the rule check with the line-magic rule; -1 when one raises.
std::int64_t Enumerate(TPuzzle& p, const std::vector<int>& empty, std::size_t next,
                       const std::string& symbols) {
    if (next == empty.size()) {
        try {
            return p.CheckRules(true) ? 1 : 0;
        } catch (const ConversionError&) {
            return -1;
        }
    }
    std::int64_t count = 0;
    const int n = p.Dim;
    for (char s : symbols) {
        p.SetBoardLetter(empty[next] / n, empty[next] % n, s);
        const std::int64_t more = Enumerate(p, empty, next + 1, symbols);
        if (more < 0)
            count = -1;
        else if (count >= 0)
            count += more;
    }
    p.SetBoardLetter(empty[next] / n, empty[next] % n, ' ');
    return count;
}

// Grades the board of a puzzle whose only solution is `solution` and replays the steps.
void CheckGrading(const TPuzzle& p, const TCharGrid& solution) {
    const TRuleSet rules(p);
    Search::TGradeOptions options;
    options.RecordSteps = true;
    const Search::TGradeResult result =
        Search::TGrader(rules).GradeKnown(p.BoardLetters(), solution, options);
    if (result.Status != Search::TGradeStatus::Graded)
        std::abort();
    TCharGrid board = p.BoardLetters();
    const std::size_t n = std::size_t(p.Dim);
    for (const Search::TStep& step : result.Steps) {
        for (const Search::TCellSymbols& e : step.Eliminations) {
            const std::size_t r = std::size_t(e.Cell) / n;
            const std::size_t c = std::size_t(e.Cell) % n;
            if (board[r][c] != ' ' || e.Symbols.find(solution[r][c]) != std::string::npos)
                std::abort(); // a filled cell, or the solution's symbol removed
        }
        for (const Search::TCellSymbols& placed : step.Placements) {
            const std::size_t r = std::size_t(placed.Cell) / n;
            const std::size_t c = std::size_t(placed.Cell) % n;
            if (board[r][c] != ' ' || placed.Symbols != std::string(1, solution[r][c]))
                std::abort(); // a filled cell, or a symbol the solution does not have
            board[r][c] = placed.Symbols[0];
        }
    }
    if (board != solution)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TLineList lines;
    lines.SetText(std::string(reinterpret_cast<const char*>(data), size));
    TPuzzle p;
    try {
        if (!p.LoadFromLines(lines).Loaded)
            return 0;
    } catch (const PlatformError&) {
        return 0;
    }

    Search::TCountOptions options;
    options.Limit = 1 << 20;
    options.MaxNodes = 20000;
    const Search::TCountResult result = Search::CountSolutions(p, options);
    if (result.Status == Search::TCountStatus::ConversionError ||
        result.Status == Search::TCountStatus::BudgetExhausted)
        return 0;
    if (result.Status != Search::TCountStatus::Complete)
        std::abort();
    const int n = p.Dim;
    if (result.Count > 0) {
        TPuzzle solved = p;
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const char s = result.FirstSolution[std::size_t(r)][std::size_t(c)];
                if (s == ' ' || (p.BoardLetter(r, c) != ' ' && p.BoardLetter(r, c) != s))
                    std::abort(); // not full, or a symbol of the board not kept
                solved.SetBoardLetter(r, c, s);
            }
        if (!solved.CheckRules(true))
            std::abort();
    }
    if (result.Count == 1)
        CheckGrading(p, result.FirstSolution);
    if (n > 3)
        return 0;
    std::vector<int> empty;
    for (int cell = 0; cell < n * n; ++cell)
        if (p.BoardLetter(cell / n, cell % n) == ' ')
            empty.push_back(cell);
    std::string symbols;
    for (char s : p.Alphabet)
        if (s != ' ' && symbols.find(s) == std::string::npos)
            symbols += s;
    if (Enumerate(p, empty, 0, symbols) != result.Count)
        std::abort(); // another count, or a full board whose check raises
    return 0;
}
