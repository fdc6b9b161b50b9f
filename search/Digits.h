// Which characters the line-magic conversion accepts, and their values, as one table.
#pragma once

#include <array>
#include <cstdint>

namespace Search {

struct TDigits {
    std::array<bool, 256> Converts{};
    std::array<std::int32_t, 256> Value{};
};

// Taken from the conversion itself (SymbolValue), so that the two can never disagree; built on
// the first call.
const TDigits& Digits();

} // namespace Search
