// Forcing chains: a cell with two candidates that is not one symbol is the other, which
// forces cells with two candidates along its units and its sum links; wherever the chain
// gives another cell the first symbol, a cell that sees both ends cannot hold it.
#include "search/internal/Techniques.h"

namespace Search {
namespace {

struct TLink {
    std::uint8_t Cell;
    std::uint8_t Symbol;
    std::int16_t From; // the state before it in the chain, -1 at the start
};

TSymbolMask Bit(int symbol) {
    return TSymbolMask(1U << symbol);
}

// Records the chain that ends at state `end`, whose cell holds `n` when the start does not.
void Record(const TLink* states, int end, int n, TBits lost, TFinding& finding) {
    int path[maxCells * maxSymbols];
    int length = 0;
    for (int i = end; i >= 0; i = states[i].From)
        path[length++] = i;
    finding.Start(TTechnique::ForcingChain);
    for (int i = length - 1; i >= 0; --i)
        finding.AddCell(states[path[i]].Cell, Bit(states[path[i]].Symbol));
    finding.Symbols = Bit(n);
    finding.DropAll(lost, n);
}

// The chain from `start` when it is not `n`, breadth first so that the shortest chain to each
// deduction is found first.
bool ChainFrom(const TLogicBoard& board, TBits bivalue, int start, int n, TFinding& finding) {
    const TModel& m = board.Model();
    const TSymbolMask pair = board.Candidates(start);
    const int other = __builtin_ctz(pair & ~Bit(n));
    TLink states[maxCells * maxSymbols];
    std::array<TBits, maxSymbols> seen{};
    int head = 0;
    int tail = 0;
    states[tail++] = {std::uint8_t(start), std::uint8_t(other), -1};
    seen[std::size_t(other)].Set(start);
    auto visit = [&](int cell, int symbol, int from) {
        if (seen[std::size_t(symbol)].Has(cell))
            return;
        seen[std::size_t(symbol)].Set(cell);
        states[tail++] = {std::uint8_t(cell), std::uint8_t(symbol), std::int16_t(from)};
    };
    while (head < tail) {
        const int at = head++;
        const int cell = states[at].Cell;
        const int v = states[at].Symbol;
        if (v == n && cell == start) {
            // Back at the start as n: the start cannot be its other symbol.
            Record(states, at, n, TBits(), finding);
            finding.Drop(start, Bit(other));
            return true;
        }
        if (v == n) {
            // The start is n, or this cell is: n leaves the cells that see both.
            const TBits lost = board.Places(n) & board.PeersFor(start, n) & board.PeersFor(cell, n);
            if (lost.Any()) {
                Record(states, at, n, lost, finding);
                return true;
            }
        }
        // A cell with two candidates that sees this one loses v and holds its other symbol.
        ForEachCell(bivalue & board.Places(v) & board.PeersFor(cell, v), [&](int next) {
            visit(next, __builtin_ctz(board.Candidates(next) & ~Bit(v)), at);
        });
        if (!m.LineMagic)
            continue;
        const std::uint8_t letter = std::uint8_t(m.FillSymbols[std::size_t(v)]);
        if (!m.Converts[letter])
            continue;
        const TSymbolMask partner = m.SumsWith[std::size_t(m.Value[letter])];
        for (int i = 0; i < m.NeighbourCount[std::size_t(cell)]; ++i) {
            const TModel::TNeighbour& nb = m.Neighbours[std::size_t(cell)][std::size_t(i)];
            const TSymbolMask there = board.Candidates(nb.Cell);
            if (!board.Open().Has(nb.Cell) || (there & partner) == 0)
                continue;
            if (nb.Marked) // a marked neighbour holds the partner digit
                visit(nb.Cell, __builtin_ctz(partner), at);
            else if (bivalue.Has(nb.Cell)) // an unmarked one cannot
                visit(nb.Cell, __builtin_ctz(there & ~partner), at);
        }
    }
    return false;
}

} // namespace

bool FindForcingChain(const TLogicBoard& board, TFinding& finding) {
    const TBits bivalue = BivalueCells(board);
    bool done = false;
    ForEachCell(bivalue, [&](int start) {
        for (unsigned ns = board.Candidates(start); ns != 0 && !done; ns &= ns - 1)
            done = ChainFrom(board, bivalue, start, __builtin_ctz(ns), finding);
    });
    return done;
}

} // namespace Search
