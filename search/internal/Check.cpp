// The rule check over the rules as data, in the checker's order.
#include "search/internal/Check.h"

#include "search/internal/Model.h"

#include <array>

namespace Search {

// Walks the units first and returns Fails at the first symbol met twice among those its unit
// counts; only a board without such a repeat goes on to the pairs. The first pair to decide ends
// the walk, so pair order chooses between Fails and Raises.
TVerdict CheckBoard(const TRuleSet& rules, const char* board, bool withLineMagic, char& symbol) {
    const TUnitTable& units = rules.Units();
    for (int u = 0; u < units.Count(); ++u) {
        std::array<std::uint64_t, 4> seen{};
        for (int cell : units.Cells(u)) {
            const char s = board[cell];
            if (!rules.Counts(u, s))
                continue;
            // One bit per character code: code 70 is bit 6 of word 1.
            std::uint64_t& word = seen[std::uint8_t(s) >> 6];
            const std::uint64_t bit = std::uint64_t(1) << (std::uint8_t(s) & 63);
            if ((word & bit) != 0)
                return TVerdict::Fails;
            word |= bit;
        }
    }
    if (!withLineMagic || !rules.LineMagic())
        return TVerdict::Passes;
    const TDigits& digits = DigitTable();
    for (const TSumPair& pair : rules.Pairs()) {
        const char first = board[pair.First];
        const char second = board[pair.Second];
        // An empty cell leaves the pair unjudged, even when its other symbol is no digit.
        if (first == ' ' || second == ' ')
            continue;
        for (char s : {first, second})
            if (!digits.Converts[std::uint8_t(s)]) {
                symbol = s;
                return TVerdict::Raises;
            }
        const bool sums =
            std::int64_t(digits.Value[std::uint8_t(first)]) + digits.Value[std::uint8_t(second)] ==
            rules.MagicSum();
        if (sums != pair.Marked)
            return TVerdict::Fails;
    }
    return TVerdict::Passes;
}

} // namespace Search
