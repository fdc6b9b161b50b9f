// The moves on a search state that every reasoning shares: a board's state, placing a symbol,
// and keeping the cells of a marked pair to partners.
#pragma once

#include "search/internal/Model.h"
#include "search/internal/State.h"

namespace Search {

// The state of a board of N x N characters (the space for an empty cell): cells with a fill
// symbol are placed; any other symbol is fixed and takes part only in the line-magic pairs,
// whose digits the caller has checked. `fixed` receives the cells of those symbols, which no
// unit counts among its fill symbols. False when a fill symbol meets an equal one in a unit.
bool StateOf(const TModel& model, const char* board, TState& state, TBits& fixed);

// Keeps to `allowed` the candidates of the cell, when it is open.
inline void Restrict(const TModel& model, TState& state, int cell, TSymbolMask allowed) {
    if (!state.Open.Has(cell))
        return;
    const TBits without = ~TBits::Cell(cell);
    for (int t = 0; t < model.Symbols; ++t)
        if ((allowed >> t & 1U) == 0)
            state.Places[std::size_t(t)] &= without;
}

// Puts the symbol into the open cell and removes it from the cell's peers, and from the open
// neighbours whose pair it would break. The symbol must be a candidate of the cell.
inline void Place(const TModel& model, TState& state, int cell, int symbol) {
    const TModel& m = model;
    const TBits mine = state.Places[std::size_t(symbol)];
    const TWords without = ~WordsOf(TBits::Cell(cell));
    for (int t = 0; t < m.Symbols; ++t)
        state.Places[std::size_t(t)] = BitsOf(WordsOf(state.Places[std::size_t(t)]) & without);
    state.Open &= BitsOf(without);
    state.Places[std::size_t(symbol)] = mine & ~m.PeersOf(symbol)[std::size_t(cell)];
    if (!m.LineMagic)
        return;
    const TSymbolMask partners = m.Partners[std::size_t(symbol)];
    for (int i = 0; i < m.NeighbourCount[std::size_t(cell)]; ++i) {
        const TModel::TNeighbour& n = m.Neighbours[std::size_t(cell)][std::size_t(i)];
        Restrict(m, state, n.Cell, n.Marked ? partners : TSymbolMask(~partners));
    }
}

// In the covering units where a symbol lost places since `seen` (which then holds its places):
// places its hidden singles, and hands each of those units where it has two or more places to
// `more(unit, inside, places)`, which may take some of `places` and tells whether it did.
// `changed` is set when a single was placed or a place went. False when a symbol has no place
// left in a unit.
template <typename F>
[[gnu::always_inline]] inline bool
PlaceHiddenSingles(const TModel& model, const TCovering& covering, TState& state,
                   std::array<TBits, maxSymbols>& seen, bool& changed, F&& more) {
    const TBits* unitCells = covering.Units.data();
    const std::uint32_t all = std::uint32_t((std::uint64_t(1) << covering.Units.size()) - 1);
    for (int s = 0; s < model.Symbols; ++s) {
        // The symbol's places are worked on in a copy, written back before each placement.
        TBits places = state.Places[std::size_t(s)];
        const TBits lost = LostSince(seen[std::size_t(s)], places) & covering.Cells;
        if (lost.None())
            continue;
        for (std::uint32_t units = UnitsHolding(lost, all, covering.UnitsOf.data()); units != 0;
             units &= units - 1) {
            const int u = __builtin_ctz(units);
            const TBits p = places & unitCells[u];
            if (p.AtMostOne()) {
                if (p.None())
                    return false;
                if ((p & state.Open).Any()) {
                    state.Places[std::size_t(s)] = places;
                    Place(model, state, p.First(), s);
                    places = state.Places[std::size_t(s)];
                    changed = true;
                }
            } else if (more(u, p, places)) {
                changed = true;
            }
        }
        state.Places[std::size_t(s)] = places;
    }
    return true;
}

// Places every open cell that has one candidate left; `placed` tells whether any was. False
// when an open cell has no candidate, also one that an earlier single of the round emptied.
bool PlaceNakedSingles(const TModel& model, TState& state, bool& placed);

// Each cell of a marked pair keeps only the partners of its neighbour's candidates; true when
// a candidate went.
bool KeepPartners(const TModel& model, TState& state);

inline TSymbolMask CandidatesOf(const TModel& model, const TState& state, int cell) {
    TSymbolMask mask = 0;
    for (int s = 0; s < model.Symbols; ++s)
        if (state.Places[std::size_t(s)].Has(cell))
            mask = TSymbolMask(mask | 1U << s);
    return mask;
}

// The fill symbol of a filled cell, or -1 for a fixed symbol that is none.
inline int SymbolOf(const TModel& model, const TState& state, int cell) {
    for (int s = 0; s < model.Symbols; ++s)
        if (state.Places[std::size_t(s)].Has(cell))
            return s;
    return -1;
}

} // namespace Search
