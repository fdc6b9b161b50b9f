// The complete search's reasoning over cell sets: loading, placement, propagation, branching.
#include "search/internal/Deduction.h"

#include "search/internal/Bands.h"

namespace Search {

bool TDeduction::Load(const char* board, TState& state) {
    const TModel& m = model_;
    TBits fixed;
    const bool placed = StateOf(m, board, state, fixed);
    // The units and the templates found stay while the fixed cells do.
    const TCovering* units = &m.Plain;
    bool rebuilt = false;
    if (fixed.Any()) {
        if (!ownValid_ || ownFixed_ != fixed) {
            ownUnits_ = TCovering(m, fixed);
            ownFixed_ = fixed;
            ownValid_ = true;
            rebuilt = true;
        }
        units = &ownUnits_;
    }
    if (units != units_ || rebuilt) {
        witnesses_.clear();
        units_ = units;
    }
    bands_ = units_ == &m.Plain && useBands_ ? m.Bands : TBandLayout::None;
    return placed && units_->Possible;
}

bool TDeduction::Propagate(TState& state, bool templates, TTemplateUse* use,
                           const TState* settled) const {
    const TModel& m = model_;
    std::array<TBits, maxSymbols> checked;
    // Each symbol's places when its hidden singles were last looked for: a unit can hold a new
    // one only where the symbol lost a place. A settled state had none anywhere; without one,
    // every unit is looked at once.
    std::array<TBits, maxSymbols> seen;
    if (settled != nullptr)
        seen = settled->Places;
    else
        seen.fill(TBits{~std::uint64_t(0), ~std::uint64_t(0)});
    // Locked candidates wait for the singles to stall once, since most boards are solved
    // without them, and then look only where a symbol lost places, along with the singles. A
    // settled state had none left.
    bool locking = settled != nullptr;
    for (;;) {
        if (state.Open.None())
            return true;
        bool single = false;
        if (!PlaceNakedSingles(m, state, single))
            return false;
        if (single)
            continue;
        bool changed = false;
        if (!(locking ? Singles<true>(state, seen, changed) : Singles<false>(state, seen, changed)))
            return false;
        if (changed)
            continue;
        if (!locking) {
            locking = true;
            // Band by band every unit of a symbol is looked at anyway: the locked candidates
            // come with the singles of every symbol once more.
            if (bands_ != TBandLayout::None) {
                seen.fill(TBits{~std::uint64_t(0), ~std::uint64_t(0)});
                continue;
            }
            if (LockedCandidates(state))
                continue;
        }
        if (m.LineMagic && KeepPartners(m, state))
            continue;
        if (!templates)
            return true;
        bool pruned = false;
        const bool possible = Templates(state, checked, pruned);
        if (use != nullptr && *use != TTemplateUse::Pruned)
            *use = pruned || !possible ? TTemplateUse::Pruned : TTemplateUse::Idle;
        if (!possible)
            return false;
        if (!pruned)
            return true;
    }
}

bool TDeduction::Templates(TState& state, std::array<TBits, maxSymbols>& checked,
                           bool& changed) const {
    if (units_->Units.empty())
        return true;
    const std::uint32_t all = std::uint32_t((std::uint64_t(1) << units_->Units.size()) - 1);
    for (int s = 0; s < model_.Symbols; ++s) {
        TBits& places = state.Places[std::size_t(s)];
        if (places == checked[std::size_t(s)])
            continue;
        const TBits placed = places & ~state.Open;
        std::uint32_t needed = all;
        ForEachCell(placed, [&](int cell) { needed &= ~units_->UnitsOf[std::size_t(cell)]; });
        if (needed != 0) {
            const std::array<TBits, maxCells>& peers = model_.PeersOf(s);
            // Each open place is kept once some template uses it; every template found
            // spares the test of its other places.
            TBits open = places & state.Open;
            TBits reach;
            if (witnesses_.empty())
                witnesses_.resize(std::size_t(model_.Symbols * witnessCount));
            const TBits* witness = witnesses_.data() + s * witnessCount;
            for (int w = 0; w < witnessCount; ++w)
                if (witness[w].Any() && (witness[w] & ~places).None())
                    reach |= witness[w];
            bool lost = false;
            ForEachCell(open & units_->Cells, [&](int cell) {
                if (reach.Has(cell) || lost)
                    return;
                TBits chosen = placed | TBits::Cell(cell);
                if (Complete(s, open & ~peers[std::size_t(cell)] & ~TBits::Cell(cell),
                             needed & ~units_->UnitsOf[std::size_t(cell)], reach, chosen)) {
                    reach |= chosen;
                    Remember(s, chosen);
                    return;
                }
                open.Clear(cell);
                places.Clear(cell);
                changed = true;
                // A unit that needs the symbol and has lost its last place.
                for (std::uint32_t left = needed & units_->UnitsOf[std::size_t(cell)]; left != 0;
                     left &= left - 1)
                    if ((open & units_->Units[std::size_t(__builtin_ctz(left))]).None())
                        lost = true;
            });
            if (lost)
                return false;
        }
        checked[std::size_t(s)] = places;
    }
    return true;
}

// Each symbol has its own ring of slots: slot 5 of symbol 2 is index 2 * 64 + 5 = 133, and a 65th
// template overwrites the first. Templates must have sized the vector before.
void TDeduction::Remember(int symbol, TBits found) const {
    int& next = nextWitness_[std::size_t(symbol)];
    witnesses_[std::size_t(symbol * witnessCount + next)] = found;
    next = (next + 1) % witnessCount;
}

bool TDeduction::Complete(int symbol, TBits open, std::uint32_t needed, TBits reach,
                          TBits& chosen) const {
    if (needed == 0)
        return true;
    int unit = -1;
    int fewest = maxCells + 1;
    for (std::uint32_t left = needed; left != 0; left &= left - 1) {
        const int u = __builtin_ctz(left);
        const int count = (open & units_->Units[std::size_t(u)]).Count();
        if (count < fewest) {
            fewest = count;
            unit = u;
            if (count <= 1)
                break;
        }
    }
    if (fewest == 0)
        return false;
    const std::array<TBits, maxCells>& peers = model_.PeersOf(symbol);
    const TBits choices = open & units_->Units[std::size_t(unit)];
    // Places no template has used yet first, so that each template found spares more tests.
    bool found = false;
    for (const TBits part : {choices & ~reach, choices & reach})
        ForEachCell(part, [&](int cell) {
            if (found)
                return;
            TBits with = chosen | TBits::Cell(cell);
            if (Complete(symbol, open & ~peers[std::size_t(cell)] & ~TBits::Cell(cell),
                         needed & ~units_->UnitsOf[std::size_t(cell)], reach, with)) {
                chosen = with;
                found = true;
            }
        });
    return found;
}

inline bool TDeduction::Lock(const TState& state, int unit, TBits inside, TBits& places) const {
    const TCovering& covering = *units_;
    // Another unit that holds every place holds the first and the last.
    std::uint32_t holding = covering.UnitsOf[std::size_t(inside.First())] &
                            covering.UnitsOf[std::size_t(inside.Last())] & ~(1U << unit);
    bool changed = false;
    for (; holding != 0; holding &= holding - 1) {
        const TBits other = covering.Units[std::size_t(__builtin_ctz(holding))];
        if ((inside & ~other).Any())
            continue;
        // A placed cell among the other's would leave that unit without the symbol, which the
        // singles report, so only open ones go.
        const TBits gone = places & other & ~covering.Units[std::size_t(unit)] & state.Open;
        if (gone.Any()) {
            places &= ~gone;
            changed = true;
        }
    }
    return changed;
}

template <bool locked>
bool TDeduction::HiddenSingles(TState& state, std::array<TBits, maxSymbols>& seen,
                               bool& changed) const {
    return PlaceHiddenSingles(model_, *units_, state, seen, changed,
                              [&](int unit, TBits inside, TBits& places) {
                                  return locked && Lock(state, unit, inside, places);
                              });
}

template <int R, int C, bool locked>
bool TDeduction::BandSingles(TState& state, std::array<TBits, maxSymbols>& seen,
                             bool& changed) const {
    // The symbols whose places changed, without a branch for each.
    unsigned symbols = 0;
    for (int s = 0; s < model_.Symbols; ++s) {
        const TBits lost = seen[std::size_t(s)] & ~state.Places[std::size_t(s)];
        symbols |= unsigned(lost.Any()) << s;
    }
    for (; symbols != 0; symbols &= symbols - 1) {
        const int s = __builtin_ctz(symbols);
        TBits& places = state.Places[std::size_t(s)];
        seen[std::size_t(s)] = places;
        const TBandFinding found = FindInBands<R, C, locked>(places, state.Open);
        if (found.Empty)
            return false;
        if (found.Gone.Any()) {
            places &= ~found.Gone;
            changed = true;
        }
        if (found.Singles.None())
            continue;
        // Two singles of the symbol in one unit leave no full board: placing the first takes
        // the second's place.
        bool clash = false;
        ForEachCell(found.Singles, [&](int cell) {
            if (clash || !state.Places[std::size_t(s)].Has(cell)) {
                clash = true;
                return;
            }
            Place(state, cell, s);
        });
        if (clash)
            return false;
        changed = true;
    }
    return true;
}

template <bool locked>
bool TDeduction::Singles(TState& state, std::array<TBits, maxSymbols>& seen, bool& changed) const {
    switch (bands_) {
    case TBandLayout::None:
        break;
    case TBandLayout::Blocks2x2:
        return BandSingles<2, 2, locked>(state, seen, changed);
    case TBandLayout::Blocks2x3:
        return BandSingles<2, 3, locked>(state, seen, changed);
    case TBandLayout::Blocks3x2:
        return BandSingles<3, 2, locked>(state, seen, changed);
    case TBandLayout::Blocks2x4:
        return BandSingles<2, 4, locked>(state, seen, changed);
    case TBandLayout::Blocks4x2:
        return BandSingles<4, 2, locked>(state, seen, changed);
    case TBandLayout::Blocks3x3:
        return BandSingles<3, 3, locked>(state, seen, changed);
    }
    return HiddenSingles<locked>(state, seen, changed);
}

bool TDeduction::LockedCandidates(TState& state) const {
    const TCovering& covering = *units_;
    bool changed = false;
    for (int s = 0; s < model_.Symbols; ++s) {
        TBits& places = state.Places[std::size_t(s)];
        for (std::size_t u = 0; u < covering.Units.size(); ++u) {
            const TBits p = places & covering.Units[u];
            if (!p.AtMostOne() && Lock(state, int(u), p, places))
                changed = true;
        }
    }
    return changed;
}

TClasses TDeduction::Classes(const TState& state) const {
    const TModel& m = model_;
    TClasses classes = SingleClasses();
    if (m.LineMagic)
        return classes;
    TSymbolMask fresh = 0;
    for (int s = 0; s < m.Symbols; ++s)
        if (s != m.Wildcard && (state.Places[std::size_t(s)] & ~state.Open).None())
            fresh = TSymbolMask(fresh | 1U << s);
    classes.Possible = (fresh & (fresh - 1)) != 0;
    while ((fresh & (fresh - 1)) != 0) {
        const int s = __builtin_ctz(fresh);
        fresh = TSymbolMask(fresh & (fresh - 1));
        for (unsigned left = fresh; left != 0; left &= left - 1) {
            const int t = __builtin_ctz(left);
            if (state.Places[std::size_t(t)] != state.Places[std::size_t(s)])
                continue;
            fresh = TSymbolMask(fresh & ~(1U << t));
            classes.Representatives = TSymbolMask(classes.Representatives & ~(1U << t));
            classes.Representative[std::size_t(t)] = std::uint8_t(s);
            ++classes.Size[std::size_t(s)];
        }
    }
    return classes;
}

TBranch TDeduction::Choose(const TState& state, const TClasses& classes) const {
    TBranch branch;
    int fewest = maxSymbols + 1;
    // Cells with one or two candidates first, a class counting once, as most states have
    // them; otherwise the candidates of each open cell counted in binary, one bit per digit.
    TFewCounts few;
    const TWords openWords = WordsOf(state.Open);
    for (unsigned left = classes.Representatives; left != 0; left &= left - 1)
        few.Add(state.Places[std::size_t(__builtin_ctz(left))], openWords);
    const TBits one = state.Open & ~few.Twice();
    const TBits two = few.Twice() & ~few.Thrice();
    // Of the cells with the fewest candidates the one with the most open peers, whose choices
    // leave the most to the singles; the first in row order on a tie.
    auto busiest = [&](TBits cells) {
        int best = cells.First();
        if (cells.AtMostOne())
            return best;
        int most = -1;
        ForEachCell(cells, [&](int cell) {
            const int open = (model_.Peers[std::size_t(cell)] & state.Open).Count();
            if (open > most) {
                most = open;
                best = cell;
            }
        });
        return best;
    };
    if (one.Any() || two.Any()) {
        fewest = one.Any() ? 1 : 2;
        branch.Cell = one.Any() ? one.First() : busiest(two);
    } else {
        TCellCounts counts;
        for (unsigned left = classes.Representatives; left != 0; left &= left - 1)
            counts.Add(state.Places[std::size_t(__builtin_ctz(left))] & state.Open);
        for (int count = 3; count <= maxSymbols; ++count) {
            const TBits cells = counts.Exactly(count, state.Open);
            if (cells.Any()) {
                fewest = count;
                branch.Cell = busiest(cells);
                break;
            }
        }
    }
    // A symbol's places in a unit, when fewer than a cell's candidates; a cell on a tie, where
    // interchangeable symbols count once.
    if (fewest > 2)
        for (const TBits& unit : units_->Units) {
            if ((unit & state.Open).None())
                continue;
            for (unsigned left = classes.Representatives; left != 0; left &= left - 1) {
                const int s = __builtin_ctz(left);
                const TBits p = state.Places[std::size_t(s)] & unit;
                if ((p & ~state.Open).Any())
                    continue;
                const int count = p.Count();
                if (count < fewest) {
                    fewest = count;
                    branch.Cell = -1;
                    branch.Symbol = s;
                    branch.Places = p;
                    if (count == 2)
                        return branch;
                }
            }
        }
    if (branch.Cell >= 0)
        branch.Symbols = TSymbolMask(Candidates(state, branch.Cell) & classes.Representatives);
    return branch;
}

} // namespace Search
