#include "engine/RandomGenerator.h"

#include "engine/Puzzle.h"
#include "platform/Clock.h"

namespace RandomGenerator {
namespace {

std::uint64_t state = StartState;

} // namespace

std::uint32_t Draw() {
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

} // namespace RandomGenerator

void TPuzzle::SeedFromClock() {
    RandomGenerator::Seed(CalendarSeconds());
}

// Callers pass a count of cells or symbols; a count of 0 (or, defensively, below 0) has
// nothing to choose from and so draws nothing.
int TPuzzle::RandomBelow(int n) {
    if (n <= 0)
        return 0;
    return int(RandomGenerator::Draw() % std::uint32_t(n));
}
