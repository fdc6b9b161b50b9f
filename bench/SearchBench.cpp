// The complete search and the generator: uniqueness of 9 x 9 puzzles and generation of several
// kinds, each from fixed seeds. The comparison with the peer programs is bench/peers. Run it
// from a Release build:
//   cmake --build build/release --target search_bench && build/release/bench/search_bench
#include "search/Generator.h"
#include "search/Solutions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Search;

TGenerateOptions Kind(TKind kind, int n, int blockRows, int blockColumns, bool diagonals,
                      TDifficulty difficulty) {
    TGenerateOptions o;
    o.Kind = kind;
    o.Dim = n;
    o.BlockRows = blockRows;
    o.BlockColumns = blockColumns;
    o.Diagonals = diagonals;
    o.Difficulty = difficulty;
    o.Symmetry = TSymmetry::Rotate;
    return o;
}

// Unique 9 x 9 puzzles with 3 x 3 blocks, made once.
const std::vector<TGeneratedPuzzle>& Puzzles9() {
    static const std::vector<TGeneratedPuzzle> puzzles = [] {
        std::vector<TGeneratedPuzzle> made;
        const TGenerateOptions o = Kind(TKind::Blocks, 9, 3, 3, false, TDifficulty::Any);
        for (std::uint64_t seed = 1; seed <= 64; ++seed)
            made.push_back(GeneratePuzzle(o, seed).Puzzle);
        return made;
    }();
    return puzzles;
}

void BM_Unique9(benchmark::State& state) {
    const TRuleSet rules(Puzzles9()[0].Record);
    const TSolutionCounter counter(rules);
    std::size_t i = 0;
    for (auto _ : state) {
        const TCountResult result =
            counter.Count(Puzzles9()[i++ % Puzzles9().size()].Record.Givens);
        if (!result.Unique())
            state.SkipWithError("a made puzzle is not unique");
        benchmark::DoNotOptimize(result.Count);
    }
}
BENCHMARK(BM_Unique9);

void Generate(benchmark::State& state, const TGenerateOptions& options) {
    std::uint64_t seed = 1;
    for (auto _ : state) {
        const TGenerateResult result = GeneratePuzzle(options, seed++);
        if (result.Status != TGenerateStatus::Done)
            state.SkipWithError(result.Message.c_str());
        benchmark::DoNotOptimize(result.Puzzle.Grade.Givens);
    }
}

void BM_Generate9Blocks(benchmark::State& s) {
    Generate(s, Kind(TKind::Blocks, 9, 3, 3, false, TDifficulty::Logic));
}
void BM_Generate9BlocksAny(benchmark::State& s) {
    Generate(s, Kind(TKind::Blocks, 9, 3, 3, false, TDifficulty::Any));
}
void BM_Generate10AreasDiagonals(benchmark::State& s) {
    Generate(s, Kind(TKind::Jigsaw, 10, 0, 0, true, TDifficulty::Logic));
}
void BM_Generate9LineMagic(benchmark::State& s) {
    Generate(s, Kind(TKind::LineMagic, 9, 0, 0, true, TDifficulty::Logic));
}
BENCHMARK(BM_Generate9Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate9BlocksAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate10AreasDiagonals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate9LineMagic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
