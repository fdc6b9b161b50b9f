// The configurations of tests/support/Configs.h as the search tests make them.
#pragma once

#include "Configs.h"
#include "engine/Puzzle.h"

#include <random>

namespace Cases {

using Configs::alphabetKinds;
using Configs::areaKinds;
using Configs::Describe;
using Configs::TAlphabet;
using Configs::TAreas;
using Configs::TConfig;

// An empty puzzle of the configuration. Alphabets with a repeated entry or the space are made
// of digits under line magic, so that they meet the sums; the wildcard and a letter among
// digits meet the conversion. Woven areas come from FillBoard.
TPuzzle MakePuzzle(const TConfig& config, std::mt19937& random);

// A board without conflicts in the rules other than line magic: each cell in random order
// takes the first symbol, in random order, that keeps those rules; after N cells the first full
// board that completes them, where the search finds one quickly.
void FillBoard(TPuzzle& puzzle, std::mt19937& random);

} // namespace Cases
