// Puzzles with every combination of the optional rules and odd alphabets, shared by the solver's
// differential tests and the search tests.
#pragma once

#include "engine/Puzzle.h"

#include <functional>
#include <random>
#include <string>

namespace Configs {

enum class TAlphabet { Digits, Letters, Duplicate, Wildcard, Space, DigitsAndLetter };
// Woven: N areas that are not contiguous, cut from a full arrangement so that one exists.
enum class TAreas { None, Blocks, Stripes, Scattered, Holes, Woven };
constexpr int alphabetKinds = 6;
constexpr int areaKinds = 6;

struct TConfig {
    int n;
    TAlphabet alphabet;
    bool diagonals;
    TAreas areas;
    bool lineMagic;
};

// "N=4 alphabet=wildcard diagonals=1 areas=holes lineMagic=0".
std::string Describe(const TConfig& config);

// The alphabet of a kind, made of digits or of letters: a repeated entry, the wildcard or the
// space as its last entry, or a letter in the middle of the digits.
std::string MakeAlphabet(TAlphabet kind, int n, bool digits);

// Fills the board of a puzzle with a full arrangement, or leaves it short of one.
using TFill = std::function<void(TPuzzle& puzzle, std::mt19937& random)>;

// An empty puzzle of the configuration with the alphabet; with line magic a random magic sum
// and random links. Woven areas are dealt out from a full board that `fill` makes of the puzzle
// without areas: the cells of each symbol go to the areas in random order, one to each; where
// the fill finds none, the areas are scattered.
TPuzzle MakePuzzle(const TConfig& config, const std::string& alphabet, const TFill& fill,
                   std::mt19937& random);

// Puts symbols into `count` cells in random order, each the first entry in random order that
// keeps the rules other than line magic (by the literal rule check).
void PlaceGreedily(TPuzzle& puzzle, int count, std::mt19937& random);

} // namespace Configs
