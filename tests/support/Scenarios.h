// Puzzles for the solver and generator tests and benchmarks.
#pragma once

#include "BoardText.h"
#include "engine/Puzzle.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Puzzles for the solver and generator tests and benchmarks.
namespace Scenarios {

// A puzzle with this alphabet (its length is the dimension) in Edit mode, with an empty board,
// no canvas and no optional rule.
TPuzzle MakePuzzle(const std::string& alphabet);

// The first n of "123456789" (n < 10) or "0123456789", and of "ABCDEFGHIJ".
std::string Digits(int n);
std::string Letters(int n);

enum class TTiling {
    Blocks,    // rectangular blocks of N cells, as in Number Place
    Stripes,   // area (r + 2c) mod N: areas that are not contiguous
    Scattered, // N random cells per area
    Holes,     // blocks with some cells in no area and one entry naming no cell
};

// Fills Areas with the alphabet's entries according to the tiling and sets NumberPlace.
void TileAreas(TPuzzle& puzzle, TTiling tiling, std::mt19937& random);

// Random Links entries, now and then one of the values that count as none or name no pair.
void RandomLinks(TPuzzle& puzzle, std::mt19937& random);

// Empties each board cell unless a draw below `keep` keeps it.
void Sparsen(TPuzzle& puzzle, double keep, std::mt19937& random);

// A board of random symbols, rule-breaking ones included: entries, the wildcard, a letter
// outside every alphabet.
void Scatter(TPuzzle& puzzle, double density, std::mt19937& random);

// Marks exactly the neighbour pairs of digits on the board that add up to the magic sum.
void LinksFromDigits(TPuzzle& puzzle);

// Standard shapes for the benchmarks: a 9 x 9 Number Place puzzle with 3 x 3 blocks, and a
// 10 x 10 puzzle with diagonals and 2 x 5 areas.
TPuzzle AreaPuzzle9();
TPuzzle DiagonalAreaPuzzle10();

} // namespace Scenarios
