// The search band by band against the same search over unit masks: on boards of every block
// shape that fits, both reach the same states, the same counts and the same nodes.
#include "rules/Layouts.h"
#include "rules/RuleSet.h"
#include "search/internal/Enumeration.h"
#include "search/internal/Model.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Search::TBandLayout;

TRuleSet BlockRules(int rows, int columns, bool diagonals = false,
                    const std::string& alphabet = "") {
    const int n = rows * columns;
    const std::string symbols = alphabet.empty() ? DigitAlphabet(n) : alphabet;
    return TRuleSet(n, symbols, diagonals, true, BlockAreas(rows, columns, symbols), false, {}, 0);
}

struct TShape {
    int Rows;
    int Columns;
    TBandLayout Layout;
};

const TShape shapes[] = {
    {2, 2, TBandLayout::Blocks2x2}, {2, 3, TBandLayout::Blocks2x3}, {3, 2, TBandLayout::Blocks3x2},
    {2, 4, TBandLayout::Blocks2x4}, {4, 2, TBandLayout::Blocks4x2}, {3, 3, TBandLayout::Blocks3x3},
};

TEST(Bands, AreUsedForBlocksThatFitAndNoOtherRules) {
    for (const TShape& shape : shapes) {
        const TRuleSet rules = BlockRules(shape.Rows, shape.Columns);
        EXPECT_EQ(Search::TModel(rules).Bands, shape.Layout) << shape.Rows << "x" << shape.Columns;
    }
    struct TCase {
        const char* Name;
        TRuleSet Rules;
    };
    const TCase others[] = {
        // Five bands, or bands of 50 cells.
        {"2x5", BlockRules(2, 5)},
        {"5x2", BlockRules(5, 2)},
        {"diagonals", BlockRules(3, 3, true)},
        // As many units as rows, columns and blocks, but areas that repeat the rows.
        {"areas along the rows",
         TRuleSet(4, "1234", false, true, {"1111", "2222", "3333", "4444"}, false, {}, 0)},
        {"areas along the columns",
         TRuleSet(4, "1234", false, true, {"1234", "1234", "1234", "1234"}, false, {}, 0)},
        {"wildcard", BlockRules(2, 2, false, "12*4")},
        {"repeated symbol", BlockRules(2, 2, false, "1123")},
        {"latin", TRuleSet(9, DigitAlphabet(9), false, false, {}, false, {}, 0)},
        {"line magic", TRuleSet(4, "1234", false, true, BlockAreas(2, 2, "1234"), true,
                                TIntGrid(4, std::vector<std::int32_t>(4, 0)), 5)},
    };
    for (const TCase& other : others)
        EXPECT_EQ(Search::TModel(other.Rules).Bands, TBandLayout::None) << other.Name;
}

// A random state of the board, consistent or not: symbols placed, places removed, and a
// symbol's places in a unit kept to where it meets another unit, or removed from it, so that
// locked candidates, two of them on the same unit and units without a place all occur.
Search::TState RandomState(const Search::TDeduction& deduction, std::mt19937& random) {
    const Search::TModel& model = deduction.Model();
    const std::vector<Search::TBits>& units = model.Plain.Units;
    Search::TState state;
    const std::string empty(std::size_t(model.Cells), ' ');
    Search::TBits fixed;
    Search::StateOf(model, empty.data(), state, fixed);
    auto pick = [&](int n) { return int(random() % std::uint32_t(n)); };
    const int steps = pick(model.Cells);
    for (int i = 0; i < steps; ++i) {
        const int cell = pick(model.Cells);
        const int symbol = pick(model.Symbols);
        Search::TBits& places = state.Places[std::size_t(symbol)];
        if (!state.Open.Has(cell) || !places.Has(cell))
            continue;
        const int kind = pick(12);
        if (kind < 4) {
            deduction.Place(state, cell, symbol);
        } else if (kind < 10) {
            places.Clear(cell);
        } else {
            // One unit of the cell loses the symbol outside another one of the cell, or
            // entirely.
            std::vector<Search::TBits> mine;
            for (const Search::TBits& unit : units)
                if (unit.Has(cell))
                    mine.push_back(unit);
            const Search::TBits unit = mine[std::size_t(pick(int(mine.size())))];
            const Search::TBits keep =
                kind == 10 ? mine[std::size_t(pick(int(mine.size())))] : Search::TBits();
            places &= ~(unit & ~keep & state.Open);
        }
    }
    return state;
}

// A shape's rules with two deductions over them: band by band, and over unit masks.
struct TBoth {
    explicit TBoth(const TShape& shape)
        : Rules(BlockRules(shape.Rows, shape.Columns)), Model(Rules), Bands(Model), Masks(Model) {
        Masks.UseBands(false);
    }
    TRuleSet Rules;
    Search::TModel Model;
    Search::TDeduction Bands;
    Search::TDeduction Masks;
};

bool SameState(const Search::TState& a, const Search::TState& b) {
    return a.Places == b.Places && a.Open == b.Open;
}

TEST(Bands, ReachTheStatesOfTheSearchOverUnitMasks) {
    std::mt19937 random(23);
    for (const TShape& shape : shapes) {
        TBoth both(shape);
        const std::string empty(std::size_t(both.Model.Cells), ' ');
        Search::TState unused;
        ASSERT_TRUE(both.Bands.Load(empty.data(), unused));
        ASSERT_TRUE(both.Masks.Load(empty.data(), unused));
        int settled = 0;
        for (int i = 0; i < 400; ++i) {
            const std::string context = std::to_string(shape.Rows) + "x" +
                                        std::to_string(shape.Columns) + " case " +
                                        std::to_string(i);
            Search::TState a = RandomState(both.Bands, random);
            Search::TState b = a;
            const bool possible = both.Bands.Propagate(a, false);
            ASSERT_EQ(both.Masks.Propagate(b, false), possible) << context;
            if (!possible)
                continue;
            ASSERT_TRUE(SameState(a, b)) << context;
            // A branch of the settled state, propagated from its parent.
            if (a.Open.None())
                continue;
            ++settled;
            const int cell = a.Open.First();
            const int symbol = both.Bands.SymbolAt(a, cell);
            Search::TState childA = a;
            Search::TState childB = a;
            both.Bands.Place(childA, cell, symbol);
            both.Masks.Place(childB, cell, symbol);
            const bool childPossible = both.Bands.Propagate(childA, false, nullptr, &a);
            ASSERT_EQ(both.Masks.Propagate(childB, false, nullptr, &a), childPossible) << context;
            if (childPossible) {
                EXPECT_TRUE(SameState(childA, childB)) << context << " branch";
            }
        }
        // Enough states survive to meet the branches.
        EXPECT_GT(settled, 20) << shape.Rows << "x" << shape.Columns;
    }
}

// Counts to a limit, with the nodes taken.
std::pair<std::int64_t, std::uint64_t> Count(Search::TDeduction& deduction,
                                             const std::string& board, std::int64_t limit) {
    Search::TState start;
    if (!deduction.Load(board.data(), start))
        return {0, 0};
    Search::TBudget budget;
    budget.MaxNodes = 200000;
    Search::TEnumeration search(deduction, budget);
    std::int64_t count = 0;
    search.Run(start, [&](const Search::TState&, std::int64_t ways) {
        count += ways;
        return count < limit;
    });
    return {count, search.Nodes()};
}

TEST(Bands, CountAsTheSearchOverUnitMasksDoesNodeForNode) {
    std::mt19937 random(9);
    for (const TShape& shape : shapes) {
        TBoth both(shape);
        for (int i = 0; i < 40; ++i) {
            // About half the placed cells of a random state as givens: mostly several boards.
            Search::TState state = RandomState(both.Bands, random);
            std::string board(std::size_t(both.Model.Cells), ' ');
            for (int cell = 0; cell < both.Model.Cells; ++cell) {
                const int s = state.Open.Has(cell) ? -1 : both.Bands.SymbolAt(state, cell);
                if (s >= 0 && random() % 2 == 0)
                    board[std::size_t(cell)] = both.Model.FillSymbols[std::size_t(s)];
            }
            const auto a = Count(both.Bands, board, 1000);
            const auto b = Count(both.Masks, board, 1000);
            EXPECT_EQ(a, b) << shape.Rows << "x" << shape.Columns << " board " << board;
        }
    }
}

} // namespace
