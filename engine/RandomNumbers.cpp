// The program's one pseudo-random generator.
#include "engine/RandomNumbers.h"

namespace RandomNumbers {
namespace {

std::uint64_t state = StartState;

} // namespace

std::uint32_t Draw() {
    // Unsigned overflow does the reduction modulo 2^64. From state 1 the first draw leaves
    // 0x0000015A00004E36 and returns its high half, 0x15A or 346.
    state = state * Multiplier + 1;
    return std::uint32_t(state >> 32) & 0x7FFFFFFFU;
}

void Seed(std::uint32_t seed) {
    state = seed;
}

std::uint64_t State() {
    return state;
}

void SetState(std::uint64_t value) {
    state = value;
}

} // namespace RandomNumbers
