// Puzzles with every combination of the optional rules and odd alphabets, for the search tests.
#pragma once

#include "engine/Puzzle.h"

#include <random>
#include <string>

namespace Cases {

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

std::string Describe(const TConfig& config);

// An empty puzzle of the configuration; with line magic a random magic sum and random links.
// Alphabets with a repeated entry or the space are made of digits under line magic, so that
// they meet the sums; the wildcard and a letter among digits meet the conversion.
TPuzzle MakePuzzle(const TConfig& config, std::mt19937& random);

// A board without conflicts in the rules other than line magic: each cell in random order
// takes the first symbol, in random order, that keeps those rules; after N cells the first full
// board that completes them, where the search finds one quickly.
void FillBoard(TPuzzle& puzzle, std::mt19937& random);

} // namespace Cases
