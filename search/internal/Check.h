// The rule check over the rules as data and a board of characters.
#pragma once

#include "rules/RuleSet.h"

namespace Search {

enum class TVerdict { Passes, Fails, Raises };

// What the rule check says of the board (N x N characters, the space for an empty cell): the
// distinctness rules first, then, with `withLineMagic`, the judged pairs in the checker's
// order, where the first pair that fails or meets a symbol that is no digit decides. On
// Raises, `symbol` is the symbol the conversion refused.
TVerdict CheckBoard(const TRuleSet& rules, const char* board, bool withLineMagic, char& symbol);

} // namespace Search
