// The solver, the fill with thinning and the generation, each fast form beside its literal
// form on the same puzzle from the same clock and generator state. Every literal run also
// checks that both forms leave the same board. Measure in a Release build:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target solver_bench && build/release/bench/solver_bench
#include "LiteralSolver.h"
#include "Scenarios.h"
#include "engine/RandomNumbers.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t startSecond = 1700000000U;

// Every read of the clock gives the next second, from the second of the last reset on.
std::uint32_t nextSecond = startSecond;
void ResetClock(std::uint32_t second) {
    nextSecond = second;
    SetCalendarClock([] { return nextSecond++; });
}

struct TCase {
    TPuzzle puzzle;
    std::vector<std::string> start;
    std::uint32_t second = startSecond; // of the clock at the start of each run
};

// Starts every run from the same clock, generator state and board.
void Restart(TPuzzle& puzzle, const std::vector<std::string>& rows,
             std::uint32_t second = startSecond) {
    ResetClock(second);
    RandomNumbers::SetState(RandomNumbers::StartState);
    SetRows(puzzle, rows);
}
void Restart(TPuzzle& puzzle, const TCase& c) {
    Restart(puzzle, c.start, c.second);
}

// A 9 x 9 Number Place puzzle that propagation alone solves: a random full board, thinned.
const TCase& SolveCase() {
    static const TCase c = [] {
        TCase made{Scenarios::AreaPuzzle9(), {}};
        Restart(made.puzzle, Rows(made.puzzle));
        made.puzzle.RandomFill();
        made.puzzle.ThinBoard();
        made.start = Rows(made.puzzle);
        return made;
    }();
    return c;
}

// 10 x 10 with diagonals and areas, from an empty board.
const TCase& FillCase() {
    static const TCase c{Scenarios::DiagonalAreaPuzzle10(),
                         Rows(Scenarios::DiagonalAreaPuzzle10())};
    return c;
}

// 10 x 10 with diagonals and areas: about half the cells of a full board, kept at random. The
// runs start a thousand seconds after that board's fill; from there generation takes four
// fills until the solver completes the pattern.
const TCase& PatternCase() {
    static const TCase c = [] {
        TCase made{Scenarios::DiagonalAreaPuzzle10(), {}, startSecond + 1000};
        Restart(made.puzzle, Rows(made.puzzle));
        made.puzzle.RandomFill();
        std::mt19937 random(2);
        std::uniform_real_distribution<double> chance(0, 1);
        for (int row = 0; row < 10; ++row)
            for (int col = 0; col < 10; ++col)
                if (chance(random) >= 0.5)
                    made.puzzle.SetBoardLetter(row, col, ' ');
        made.start = Rows(made.puzzle);
        return made;
    }();
    return c;
}

void SolveFast(TPuzzle& p) {
    p.Solve(true);
}
void SolveLiteral(TPuzzle& p) {
    Literal::Solve(p, true);
}
void FillThinFast(TPuzzle& p) {
    p.RandomFill();
    p.ThinBoard();
}
void FillThinLiteral(TPuzzle& p) {
    Literal::RandomFill(p);
    Literal::ThinBoard(p);
}
void GenerateFast(TPuzzle& p) {
    p.GenerateFromPattern();
}
void GenerateLiteral(TPuzzle& p) {
    Literal::GenerateFromPattern(p);
}

// What the fast form leaves behind, for the check.
std::vector<std::string> Result(const TCase& c, void (*operation)(TPuzzle&)) {
    TPuzzle p = c.puzzle;
    Restart(p, c);
    operation(p);
    return Rows(p);
}

// Runs one form; a literal form then checks its board against the fast form's.
void Run(benchmark::State& state, const TCase& c, void (*operation)(TPuzzle&),
         void (*fast)(TPuzzle&) = nullptr) {
    TPuzzle p = c.puzzle;
    for (auto _ : state) {
        Restart(p, c);
        operation(p);
        benchmark::DoNotOptimize(p.Board.Cells.data());
    }
    // Each fill reads the clock once.
    state.counters["fills"] = double(nextSecond - c.second);
    if (fast != nullptr && Rows(p) != Result(c, fast))
        state.SkipWithError("the fast and the literal form left different boards");
    SetCalendarClock({});
}

void BM_Solve9Areas_Fast(benchmark::State& s) {
    Run(s, SolveCase(), SolveFast);
}
void BM_Solve9Areas_Literal(benchmark::State& s) {
    Run(s, SolveCase(), SolveLiteral, SolveFast);
}
void BM_FillThin10_Fast(benchmark::State& s) {
    Run(s, FillCase(), FillThinFast);
}
void BM_FillThin10_Literal(benchmark::State& s) {
    Run(s, FillCase(), FillThinLiteral, FillThinFast);
}
void BM_Generate10_Fast(benchmark::State& s) {
    Run(s, PatternCase(), GenerateFast);
}
void BM_Generate10_Literal(benchmark::State& s) {
    Run(s, PatternCase(), GenerateLiteral, GenerateFast);
}

BENCHMARK(BM_Solve9Areas_Fast)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Solve9Areas_Literal)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillThin10_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillThin10_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Generate10_Fast)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Generate10_Literal)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
