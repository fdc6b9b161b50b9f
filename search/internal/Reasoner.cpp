// Placement, eliminations and propagation over cell sets.
#include "search/internal/Reasoner.h"

namespace Search {

bool TReasoner::Load(const char* board, TState& state) {
    const TModel& m = model_;
    TBits all;
    for (int cell = 0; cell < m.Cells; ++cell)
        all.Set(cell);
    for (int s = 0; s < m.Symbols; ++s)
        state.Places[std::size_t(s)] = all;
    state.Open = all;

    TBits fixed;
    for (int cell = 0; cell < m.Cells; ++cell)
        if (board[cell] != ' ') {
            state.Open.Clear(cell);
            if (m.IndexOf[std::uint8_t(board[cell])] < 0)
                fixed.Set(cell);
        }

    if (!unitsValid_ || unitsFixed_ != fixed || unitsStrong_ != strong_) {
        unitsPossible_ = ChooseUnits(fixed);
        unitsValid_ = true;
        unitsFixed_ = fixed;
        unitsStrong_ = strong_;
    }
    if (!unitsPossible_)
        return false;

    for (int cell = 0; cell < m.Cells; ++cell) {
        const char letter = board[cell];
        if (letter == ' ')
            continue;
        const int s = m.IndexOf[std::uint8_t(letter)];
        if (s < 0) {
            for (int t = 0; t < m.Symbols; ++t)
                state.Places[std::size_t(t)].Clear(cell);
            if (m.LineMagic)
                for (int i = 0; i < m.NeighbourCount[std::size_t(cell)]; ++i) {
                    const TModel::TNeighbour& n = m.Neighbours[std::size_t(cell)][std::size_t(i)];
                    const TSymbolMask sums = m.SumsWith[std::size_t(m.Value[std::uint8_t(letter)])];
                    Restrict(state, n.Cell, n.Marked ? sums : TSymbolMask(~sums));
                }
            continue;
        }
        if (!state.Places[std::size_t(s)].Has(cell))
            return false;
        Place(state, cell, s);
    }
    return true;
}

bool TReasoner::ChooseUnits(TBits fixed) {
    const TModel& m = model_;
    // Units whose every cell needs its own fill symbol; with as many cells as symbols each
    // symbol has exactly one place there.
    coveringCount_ = 0;
    for (int u = 0; u < m.UnitCount; ++u) {
        if (!m.CountsAll[std::size_t(u)])
            continue;
        const TBits cells = m.UnitCells[std::size_t(u)] & ~fixed;
        const int size = cells.Count();
        if (size > m.Symbols)
            return false;
        if (size == m.Symbols && size > 0)
            covering_[std::size_t(coveringCount_++)] = cells;
    }
    int overlaps = 0;
    for (int u = 0; u < coveringCount_; ++u) {
        overlapStart_[std::size_t(u)] = overlaps;
        for (int v = 0; v < coveringCount_ && strong_; ++v) {
            const TBits shared = covering_[std::size_t(u)] & covering_[std::size_t(v)];
            const TBits losing = covering_[std::size_t(v)] & ~covering_[std::size_t(u)];
            if (u != v && shared.Count() >= 2 && losing.Any())
                overlaps_[std::size_t(overlaps++)] = {shared, losing};
        }
    }
    overlapStart_[std::size_t(coveringCount_)] = overlaps;
    return true;
}

void TReasoner::Restrict(TState& state, int cell, TSymbolMask allowed) const {
    if (!state.Open.Has(cell))
        return;
    const TBits without = ~TBits::Cell(cell);
    for (int t = 0; t < model_.Symbols; ++t)
        if ((allowed >> t & 1U) == 0)
            state.Places[std::size_t(t)] &= without;
}

void TReasoner::Place(TState& state, int cell, int symbol) const {
    const TModel& m = model_;
    const TBits without = ~TBits::Cell(cell);
    for (int t = 0; t < m.Symbols; ++t)
        if (t != symbol)
            state.Places[std::size_t(t)] &= without;
    state.Open &= without;
    state.Places[std::size_t(symbol)] &=
        ~(symbol == m.Wildcard ? m.AreaPeers[std::size_t(cell)] : m.Peers[std::size_t(cell)]);
    if (!m.LineMagic)
        return;
    const TSymbolMask partners = m.Partners[std::size_t(symbol)];
    for (int i = 0; i < m.NeighbourCount[std::size_t(cell)]; ++i) {
        const TModel::TNeighbour& n = m.Neighbours[std::size_t(cell)][std::size_t(i)];
        Restrict(state, n.Cell, n.Marked ? partners : TSymbolMask(~partners));
    }
}

bool TReasoner::Propagate(TState& state) const {
    const TModel& m = model_;
    for (;;) {
        if (state.Open.None())
            return true;
        // Open cells with at least one candidate, and with two or more.
        TBits once;
        TBits twice;
        for (int s = 0; s < m.Symbols; ++s) {
            const TBits p = state.Places[std::size_t(s)] & state.Open;
            twice |= once & p;
            once |= p;
        }
        if ((state.Open & ~once).Any())
            return false;
        const TBits singles = state.Open & ~twice;
        if (singles.Any()) {
            bool ok = true;
            ForEachCell(singles, [&](int cell) {
                if (!ok)
                    return;
                // An earlier single of this round may have taken the last candidate.
                const int s = SymbolAt(state, cell);
                if (s < 0)
                    ok = false;
                else
                    Place(state, cell, s);
            });
            if (!ok)
                return false;
            continue;
        }
        bool placed = false;
        for (int u = 0; u < coveringCount_; ++u) {
            const TBits unit = covering_[std::size_t(u)];
            if ((unit & state.Open).None())
                continue;
            for (int s = 0; s < m.Symbols; ++s) {
                const TBits p = state.Places[std::size_t(s)] & unit;
                if (!p.AtMostOne())
                    continue;
                if (p.None())
                    return false;
                if ((p & state.Open).Any()) {
                    Place(state, p.First(), s);
                    placed = true;
                }
            }
        }
        if (placed)
            continue;
        if (!strong_)
            return true;
        // Both kinds of reasoning run before the singles are looked for again.
        const bool crossed = Intersections(state);
        const bool paired = MarkedPairs(state);
        if (!crossed && !paired)
            return true;
    }
}

bool TReasoner::Intersections(TState& state) const {
    bool changed = false;
    for (int u = 0; u < coveringCount_; ++u) {
        const TBits unit = covering_[std::size_t(u)];
        const int first = overlapStart_[std::size_t(u)];
        const int last = overlapStart_[std::size_t(u) + 1];
        if (first == last || (unit & state.Open).None())
            continue;
        for (int s = 0; s < model_.Symbols; ++s) {
            TBits& places = state.Places[std::size_t(s)];
            const TBits inside = places & unit;
            if ((inside & ~state.Open).Any())
                continue;
            for (int i = first; i < last; ++i) {
                const TOverlap& o = overlaps_[std::size_t(i)];
                if ((inside & ~o.Shared).Any())
                    continue;
                const TBits lost = places & o.Losing & state.Open;
                if (lost.Any()) {
                    places &= ~lost;
                    changed = true;
                }
            }
        }
    }
    return changed;
}

bool TReasoner::MarkedPairs(TState& state) const {
    const TModel& m = model_;
    auto partners = [&](TSymbolMask symbols) {
        TSymbolMask all = 0;
        for (unsigned left = symbols; left != 0; left &= left - 1)
            all = TSymbolMask(all | m.Partners[std::size_t(__builtin_ctz(left))]);
        return all;
    };
    bool changed = false;
    for (const auto& [a, b] : m.MarkedPairs) {
        if (!state.Open.Has(a) && !state.Open.Has(b))
            continue;
        const TSymbolMask first = Candidates(state, a);
        const TSymbolMask second = Candidates(state, b);
        // A fixed symbol that is no fill symbol restricted its neighbours once, at the load.
        if (first == 0 || second == 0)
            continue;
        const TSymbolMask forSecond = partners(first);
        const TSymbolMask forFirst = partners(second);
        if (state.Open.Has(b) && (second & ~forSecond) != 0) {
            Restrict(state, b, forSecond);
            changed = true;
        }
        if (state.Open.Has(a) && (first & ~forFirst) != 0) {
            Restrict(state, a, forFirst);
            changed = true;
        }
    }
    return changed;
}

int TReasoner::ChooseCell(const TState& state) const {
    const TModel& m = model_;
    TBits once;
    TBits twice;
    TBits thrice;
    for (int s = 0; s < m.Symbols; ++s) {
        const TBits p = state.Places[std::size_t(s)] & state.Open;
        thrice |= twice & p;
        twice |= once & p;
        once |= p;
    }
    const TBits pairs = state.Open & ~thrice;
    if (pairs.Any())
        return pairs.First();
    int best = -1;
    int fewest = maxSymbols + 1;
    ForEachCell(state.Open, [&](int cell) {
        const int count = PopCount(Candidates(state, cell));
        if (count < fewest) {
            fewest = count;
            best = cell;
        }
    });
    return best;
}

} // namespace Search
