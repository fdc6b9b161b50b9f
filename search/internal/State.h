// A board during the search: the places left to each fill symbol, and the cells not yet filled.
#pragma once

#include "search/internal/Model.h"

#include <array>

namespace Search {

// For each fill symbol the cells where it may still stand (its placed cells included), and
// the cells not yet filled.
struct TState {
    std::array<TBits, maxSymbols> Places;
    TBits Open;
};

} // namespace Search
