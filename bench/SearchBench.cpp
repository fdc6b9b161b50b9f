// The complete search and the generator: uniqueness of 9 x 9 puzzles, counts on empty boards of
// random areas with diagonals, and generation of several kinds, each from fixed seeds. The
// comparison with the peer programs is bench/peers. Run it from a Release build:
//   cmake --build build/release --target search_bench && build/release/bench/search_bench
#include "search/Generator.h"
#include "search/Solutions.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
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
    o.Graded = false; // as vtx generate makes them without --json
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

// Empty 9 x 9 boards with random connected areas and both diagonals, as in bench/boards: three
// without any full board, and two with millions, counted to 1000.
const char* const areasWithoutBoards[] = {
    "114222336/114223366/114423666/114223656/714233356/744555555/748599999/778889889/777788899",
    "113332222/411533322/411553662/415553362/411558862/444858866/774888966/774899969/777779999",
    "112222222/113333322/144444333/145555663/145855566/145888666/147888866/777778999/777999999",
};
const char* const areasWithBoards[] = {
    "222111333/222111363/222411663/444441633/444555639/775585669/755885869/778888869/777799999",
    "111222222/111422333/141423333/144446663/747499963/777996666/755599996/775555558/788888888",
};

TRuleSet AreasWithDiagonals(const char* rows) {
    TCharGrid areas;
    for (int r = 0; r < 9; ++r)
        areas.push_back(std::string(rows + r * 10, 9));
    return TRuleSet(9, "123456789", true, true, areas, false, {}, 0);
}

// Counts the empty board of each layout in turn, up to the limit, and checks the count.
template <std::size_t N>
void CountEmpty(benchmark::State& state, const char* const (&layouts)[N], std::int64_t limit,
                std::int64_t expected) {
    std::vector<TRuleSet> rules;
    for (const char* layout : layouts)
        rules.push_back(AreasWithDiagonals(layout));
    const TCharGrid empty(9, std::string(9, ' '));
    TCountOptions options;
    options.Limit = limit;
    std::size_t i = 0;
    for (auto _ : state) {
        const TCountResult result = CountSolutions(rules[i++ % N], empty, options);
        if (result.Count != expected)
            state.SkipWithError("a count differs from the known one");
        benchmark::DoNotOptimize(result.Count);
    }
}

// vtx solve --count, whose default limit is a million.
void BM_CountEmptyAreasDiagonalsWithoutBoards(benchmark::State& s) {
    CountEmpty(s, areasWithoutBoards, 1000000, 0);
}
void BM_CountEmptyAreasDiagonalsTo1000(benchmark::State& s) {
    CountEmpty(s, areasWithBoards, 1000, 1000);
}
BENCHMARK(BM_CountEmptyAreasDiagonalsWithoutBoards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountEmptyAreasDiagonalsTo1000)->Unit(benchmark::kMillisecond);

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
void BM_Generate10AreasDiagonalsAny(benchmark::State& s) {
    Generate(s, Kind(TKind::Jigsaw, 10, 0, 0, true, TDifficulty::Any));
}
void BM_Generate9LineMagic(benchmark::State& s) {
    Generate(s, Kind(TKind::LineMagic, 9, 0, 0, true, TDifficulty::Logic));
}
BENCHMARK(BM_Generate9Blocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate9BlocksAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate10AreasDiagonals)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate10AreasDiagonalsAny)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate9LineMagic)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
