// Random connected areas of N cells each, for Number Place puzzles with irregular areas.
#pragma once

#include "rules/Units.h"
#include "search/internal/Bits.h"
#include "search/internal/Random.h"

#include <array>
#include <cstdint>

namespace Search {

// The area of each cell, 0 to N-1, cells numbered row * N + column.
using TAreaMap = std::array<std::uint8_t, maxCells>;

// N areas of N cells each, every area connected through the sides of its cells. Starts from
// rectangular blocks (rows when N is prime) and swaps cells between neighbouring areas many
// times, keeping every area connected.
TAreaMap RandomAreas(int n, TRandom& random);

} // namespace Search
