// A board's state, placement with its eliminations, and the marked pairs, over cell sets.
#include "search/internal/Placement.h"

namespace Search {

bool StateOf(const TModel& model, const char* board, TState& state, TBits& fixed) {
    const TModel& m = model;
    TBits all;
    for (int cell = 0; cell < m.Cells; ++cell)
        all.Set(cell);
    for (int s = 0; s < m.Symbols; ++s)
        state.Places[std::size_t(s)] = all;
    state.Open = all;
    fixed = TBits();
    for (int cell = 0; cell < m.Cells; ++cell)
        if (board[cell] != ' ') {
            state.Open.Clear(cell);
            if (m.IndexOf[std::uint8_t(board[cell])] < 0)
                fixed.Set(cell);
        }

    if (!m.LineMagic) {
        // Symbol by symbol: each given leaves every other symbol's places and takes its own
        // symbol from its peers, where an equal given is a clash.
        const TBits given = all & ~state.Open;
        std::array<TBits, maxSymbols> mine{};
        for (int cell = 0; cell < m.Cells; ++cell) {
            const int s = board[cell] == ' ' ? -1 : m.IndexOf[std::uint8_t(board[cell])];
            if (s >= 0)
                mine[std::size_t(s)].Set(cell);
        }
        for (int s = 0; s < m.Symbols; ++s) {
            TBits& places = state.Places[std::size_t(s)];
            places &= ~given | mine[std::size_t(s)];
            const std::array<TBits, maxCells>& peers = m.PeersOf(s);
            bool clash = false;
            ForEachCell(mine[std::size_t(s)], [&](int cell) {
                clash = clash || !places.Has(cell);
                places &= ~peers[std::size_t(cell)];
            });
            if (clash)
                return false;
        }
        return true;
    }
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
                    Restrict(m, state, n.Cell, n.Marked ? sums : TSymbolMask(~sums));
                }
            continue;
        }
        if (!state.Places[std::size_t(s)].Has(cell))
            return false;
        Place(m, state, cell, s);
    }
    return true;
}

bool KeepPartners(const TModel& model, TState& state) {
    const TModel& m = model;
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
        const TSymbolMask first = CandidatesOf(m, state, a);
        const TSymbolMask second = CandidatesOf(m, state, b);
        // A fixed symbol that is no fill symbol restricted its neighbours once, at the load.
        if (first == 0 || second == 0)
            continue;
        // With symbols 1 and 4 in first, whose partners are {2} and {2, 5}, forSecond is {2, 5},
        // and a second of {3, 5} shrinks to {5}. Both masks come from the candidates before either
        // cell is narrowed.
        const TSymbolMask forSecond = partners(first);
        const TSymbolMask forFirst = partners(second);
        if (state.Open.Has(b) && (second & ~forSecond) != 0) {
            Restrict(m, state, b, forSecond);
            changed = true;
        }
        if (state.Open.Has(a) && (first & ~forFirst) != 0) {
            Restrict(m, state, a, forFirst);
            changed = true;
        }
    }
    return changed;
}

bool PlaceNakedSingles(const TModel& model, TState& state, bool& placed) {
    // Open cells with at least one candidate, and with two or more.
    TFewCounts counts;
    const TWords open = WordsOf(state.Open);
    for (int s = 0; s < model.Symbols; ++s)
        counts.Add(state.Places[std::size_t(s)], open);
    if ((state.Open & ~counts.Once()).Any())
        return false;
    const TBits singles = state.Open & ~counts.Twice();
    placed = singles.Any();
    if (!placed)
        return true;
    if (model.LineMagic) {
        // A placed digit restricts its neighbours, which may be singles of this round.
        bool ok = true;
        ForEachCell(singles, [&](int cell) {
            if (!ok)
                return;
            // An earlier single of this round may have taken the last candidate.
            const int s = SymbolOf(model, state, cell);
            if (s < 0)
                ok = false;
            else
                Place(model, state, cell, s);
        });
        return ok;
    }
    // Symbol by symbol: no other symbol has a single's cell, so placing it only takes the
    // symbol from the cell's peers, where another single of the same symbol is a clash.
    state.Open &= ~singles;
    // The symbols with a single this round first, without a branch for each symbol, which the
    // processor could not foretell.
    unsigned symbols = 0;
    for (int s = 0; s < model.Symbols; ++s)
        symbols |= unsigned((state.Places[std::size_t(s)] & singles).Any()) << s;
    for (; symbols != 0; symbols &= symbols - 1) {
        const int s = __builtin_ctz(symbols);
        TBits& places = state.Places[std::size_t(s)];
        const TBits mine = places & singles;
        const std::array<TBits, maxCells>& peers = model.PeersOf(s);
        if (mine.AtMostOne()) {
            places &= ~peers[std::size_t(mine.First())];
            continue;
        }
        bool clash = false;
        ForEachCell(mine, [&](int cell) {
            clash = clash || !places.Has(cell);
            places &= ~peers[std::size_t(cell)];
        });
        if (clash)
            return false;
    }
    return true;
}

} // namespace Search
