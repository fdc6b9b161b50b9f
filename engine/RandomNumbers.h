// The program's one pseudo-random generator.
#pragma once

#include <cstdint>

// The one pseudo-random generator of the program, shared by every caller for the whole run:
// a 64-bit state S that starts at 1 and moves by S = S x M + 1 (modulo 2^64) on each draw.
namespace RandomNumbers {

constexpr std::uint64_t Multiplier = 0x0000015A00004E35ULL;
constexpr std::uint64_t StartState = 1;

// Advances the state and returns bits 32 to 62 of the new state: 0 to 2^31 - 1.
std::uint32_t Draw();

// The seed goes into the low half of the state, the high half becomes 0.
void Seed(std::uint32_t seed);

// The raw state, so that tests and benchmarks can repeat a run from the same point.
std::uint64_t State();
void SetState(std::uint64_t state);

} // namespace RandomNumbers
