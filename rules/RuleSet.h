// The rules of a puzzle as data, the description that the complete search works on.
#pragma once

#include "rules/Grid.h"
#include "rules/PuzzleRecord.h"
#include "rules/Symbols.h"
#include "rules/Units.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A neighbour pair that the line-magic rule judges once both of its cells are filled: the
// digits of a marked pair must add up to the magic sum, those of an unmarked pair must not.
struct TSumPair {
    std::uint8_t First;  // the left or upper cell, whose symbol is converted first
    std::uint8_t Second; // its right or lower neighbour
    bool Marked;
};

// Everything a full board must satisfy to pass the rule check with the line-magic rule, taken
// from a puzzle once:
//
// - The units (rows, columns, diagonals when on, areas when on) of TUnitTable. In a row, a
//   column or a diagonal no symbol but the space and the wildcard '*' may stand twice; in an
//   area no alphabet symbol but the space may stand twice, so '*' counts there only when the
//   alphabet holds it, and a symbol outside the alphabet never does.
// - When line magic is on, every neighbour pair, each marked or not by its `Links` entry (1 or
//   3 mark the right pair, 2 or 3 the lower one, any other value marks nothing, and a mark
//   that names no pair is ignored), with the magic sum. The value of a symbol is its digit;
//   any other symbol in a judged pair makes the check raise the conversion error.
// - The symbols a full board may put into an empty cell: the alphabet's entries other than the
//   space, each distinct symbol once.
class TRuleSet {
  public:
    explicit TRuleSet(const TPuzzleRecord& puzzle);
    // `areas` is read only when `numberPlace` is set, `links` and `magicSum` only when
    // `lineMagic` is set.
    TRuleSet(int dim, const std::string& alphabet, bool diagonals, bool numberPlace,
             const TCharGrid& areas, bool lineMagic, const TIntGrid& links, std::int32_t magicSum);

    // Why the search cannot use these rules (a dimension outside 1 to 10, an alphabet or a
    // grid of another size), or the empty text.
    const std::string& Refusal() const { return refusal_; }

    int Dim() const { return units_.Dim(); }
    const std::string& Alphabet() const { return alphabet_; }
    // The distinct symbols an empty cell may take, in the order of their first alphabet entry.
    const std::string& FillSymbols() const { return fillSymbols_; }
    const TUnitTable& Units() const { return units_; }
    // Whether the symbol takes part in the unit's distinctness rule.
    bool Counts(int unit, char symbol) const {
        return units_.Kind(unit) == TUnitTable::TKind::Area
                   ? CountsInArea(symbol, InAlphabet(symbol))
                   : CountsInLine(symbol);
    }
    // Whether the symbol is an alphabet entry other than the space.
    bool InAlphabet(char symbol) const { return inAlphabet_[std::uint8_t(symbol)]; }

    bool LineMagic() const { return lineMagic_; }
    std::int32_t MagicSum() const { return magicSum_; }
    // Every judged pair in the checker's order: cells in row order, each with its right pair,
    // then its lower pair. Empty when line magic is off.
    const std::vector<TSumPair>& Pairs() const { return pairs_; }

  private:
    std::string refusal_;
    std::string alphabet_;
    std::string fillSymbols_;
    std::array<bool, 256> inAlphabet_{};
    TUnitTable units_;
    bool lineMagic_ = false;
    std::int32_t magicSum_ = 0;
    std::vector<TSumPair> pairs_;
};
