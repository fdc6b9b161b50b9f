// Placement, eliminations and propagation over cell sets.
#include "search/internal/Reasoner.h"

namespace Search {

bool TReasoner::Load(const char* board, TState& state) {
    TBits fixed;
    const bool placed = StateOf(model_, board, state, fixed);
    if (!unitsValid_ || unitsFixed_ != fixed || unitsStrong_ != strong_) {
        unitsPossible_ = ChooseUnits(fixed);
        unitsValid_ = true;
        unitsFixed_ = fixed;
        unitsStrong_ = strong_;
    }
    return placed && unitsPossible_;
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
    coveringCells_ = TBits();
    unitsOf_.fill(0);
    for (int u = 0; u < coveringCount_; ++u) {
        coveringCells_ |= covering_[std::size_t(u)];
        ForEachCell(covering_[std::size_t(u)],
                    [&](int cell) { unitsOf_[std::size_t(cell)] |= std::uint32_t(1) << u; });
    }
    int overlaps = 0;
    overlaps_.clear();
    for (int u = 0; u < coveringCount_; ++u) {
        overlapStart_[std::size_t(u)] = overlaps;
        for (int v = 0; v < coveringCount_ && strong_; ++v) {
            const TBits shared = covering_[std::size_t(u)] & covering_[std::size_t(v)];
            const TBits losing = covering_[std::size_t(v)] & ~covering_[std::size_t(u)];
            if (u != v && shared.Count() >= 2 && losing.Any()) {
                overlaps_.push_back({shared, losing});
                ++overlaps;
            }
        }
    }
    overlapStart_[std::size_t(coveringCount_)] = overlaps;
    return true;
}

bool TReasoner::Propagate(TState& state, const TState* settled) const {
    const TModel& m = model_;
    // Each symbol's places when its hidden singles were last looked for: a unit can hold a new
    // one only where the symbol lost a place. A settled state had none; without one, every unit
    // is looked at once. The board reached is the same whatever the order of the singles.
    std::array<TBits, maxSymbols> seen;
    if (settled != nullptr)
        seen = settled->Places;
    else
        seen.fill(TBits{~std::uint64_t(0), ~std::uint64_t(0)});
    const std::uint32_t all =
        coveringCount_ == 0 ? 0 : std::uint32_t((std::uint64_t(1) << coveringCount_) - 1);
    for (;;) {
        if (state.Open.None())
            return true;
        bool single = false;
        if (!PlaceNakedSingles(m, state, single))
            return false;
        if (single)
            continue;
        bool placed = false;
        for (int s = 0; s < m.Symbols; ++s) {
            const TBits lost =
                LostSince(seen[std::size_t(s)], state.Places[std::size_t(s)]) & coveringCells_;
            if (lost.None())
                continue;
            for (std::uint32_t units = UnitsHolding(lost, all, unitsOf_.data()); units != 0;
                 units &= units - 1) {
                const TBits p =
                    state.Places[std::size_t(s)] & covering_[std::size_t(__builtin_ctz(units))];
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
        const bool paired = KeepPartners(model_, state);
        if (!crossed && !paired)
            return true;
    }
}

bool TReasoner::Intersections(TState& state) const {
    // Where the places `inside` a unit all lie in the cells it shares with another, the symbol
    // leaves the other's own open cells: a placed cell among them would leave that unit
    // without the symbol, which the singles report.
    auto locked = [&](TBits inside, int first, int last, TBits& places) {
        bool gone = false;
        for (int i = first; i < last; ++i) {
            const TOverlap& o = overlaps_[std::size_t(i)];
            if ((inside & ~o.Shared).Any())
                continue;
            const TBits lost = places & o.Losing & state.Open;
            if (lost.Any()) {
                places &= ~lost;
                gone = true;
            }
        }
        return gone;
    };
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
            if (locked(inside, first, last, places))
                changed = true;
        }
    }
    return changed;
}

int TReasoner::ChooseCell(const TState& state) const {
    const TModel& m = model_;
    TFewCounts few;
    const TWords open = WordsOf(state.Open);
    for (int s = 0; s < m.Symbols; ++s)
        few.Add(state.Places[std::size_t(s)], open);
    const TBits pairs = state.Open & ~few.Thrice();
    if (pairs.Any())
        return pairs.First();
    TCellCounts counts;
    for (int s = 0; s < m.Symbols; ++s)
        counts.Add(state.Places[std::size_t(s)] & state.Open);
    for (int count = 3; count <= maxSymbols; ++count) {
        const TBits cells = counts.Exactly(count, state.Open);
        if (cells.Any())
            return cells.First();
    }
    return -1;
}

} // namespace Search
