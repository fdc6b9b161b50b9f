// Replaying a solving path to show the board before each of its steps.
#include "tools/Walkthrough.h"

#include "tools/Explain.h"

#include <algorithm>

namespace {

// The candidates of the open cell from the placed symbols and the pairs of the rules, before
// any elimination.
std::string RuleCandidates(const TRuleSet& rules, const std::string& cells, int cell) {
    const TUnitTable& units = rules.Units();
    std::string candidates;
    for (char symbol : rules.FillSymbols()) {
        bool ruledOut = false;
        for (int unit : units.UnitsOf(cell)) {
            if (!rules.Counts(unit, symbol))
                continue;
            for (int other : units.Cells(unit))
                ruledOut = ruledOut || cells[std::size_t(other)] == symbol;
        }
        candidates += ruledOut ? "" : std::string(1, symbol);
    }
    if (!rules.LineMagic())
        return candidates;
    const TDigits& digits = DigitTable();
    auto value = [&digits](char symbol) {
        const auto byte = std::uint8_t(symbol);
        return digits.Converts[byte] ? digits.Value[byte] : -1;
    };
    for (const TSumPair& pair : rules.Pairs()) {
        const int neighbour = pair.First == cell    ? pair.Second
                              : pair.Second == cell ? pair.First
                                                    : -1;
        if (neighbour < 0 || cells[std::size_t(neighbour)] == ' ' ||
            value(cells[std::size_t(neighbour)]) < 0)
            continue;
        const int partner = rules.MagicSum() - value(cells[std::size_t(neighbour)]);
        candidates.erase(
            std::remove_if(candidates.begin(), candidates.end(),
                           [&](char s) { return (value(s) == partner) != pair.Marked; }),
            candidates.end());
    }
    return candidates;
}

} // namespace

bool NeedsPicture(Search::TTechnique technique) {
    return Search::LevelOf(technique) > Search::TLevel::Basic;
}

std::vector<TStepBoard> WalkthroughBoards(const TRuleSet& rules, const TCharGrid& givens,
                                          const std::vector<Search::TStep>& steps) {
    const int n = rules.Dim();
    std::string cells;
    for (const std::string& row : givens)
        cells += row;
    // Per cell, the symbols that steps eliminated so far.
    std::vector<std::string> eliminated(cells.size());
    std::vector<TStepBoard> boards;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Search::TStep& step = steps[i];
        if (NeedsPicture(step.Technique)) {
            TStepBoard& board = boards.emplace_back();
            board.Number = int(i) + 1;
            board.Step = step;
            board.Text = StepText(step, rules.Units());
            board.Letters = GridFromCells(cells, n);
            board.Candidates.resize(cells.size());
            for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                if (cells[cell] != ' ')
                    continue;
                std::string candidates = RuleCandidates(rules, cells, int(cell));
                candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                                [&](char s) {
                                                    return eliminated[cell].find(s) !=
                                                           std::string::npos;
                                                }),
                                 candidates.end());
                board.Candidates[cell] = candidates;
            }
        }
        for (const Search::TCellSymbols& e : step.Eliminations)
            eliminated[std::size_t(e.Cell)] += e.Symbols;
        for (const Search::TCellSymbols& p : step.Placements)
            cells[std::size_t(p.Cell)] = p.Symbols.front();
    }
    return boards;
}

int KeyStepIndex(const std::vector<Search::TStep>& steps) {
    int key = -1;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (key < 0 || Search::WeightOf(steps[i].Technique) >
                           Search::WeightOf(steps[std::size_t(key)].Technique))
            key = int(i);
    return key;
}
