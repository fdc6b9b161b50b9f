// The Links entry of a cell: which of the two pairs it owns are marked.
#pragma once

#include <cstdint>

// 1 marks the pair with the right neighbour, 2 the pair with the lower neighbour, 3 both; any
// other value marks neither.
constexpr bool MarksRightPair(std::int32_t link) {
    return link == 1 || link == 3;
}

constexpr bool MarksLowerPair(std::int32_t link) {
    return link == 2 || link == 3;
}

constexpr std::int32_t LinkCode(bool right, bool lower) {
    return (right ? 1 : 0) + (lower ? 2 : 0);
}
