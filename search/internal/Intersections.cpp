// Locked candidates: a symbol's places in a unit all lie where it meets a second unit; pointing
// when the first is an area, claiming when it is a row, a column or a diagonal.
#include "search/internal/Techniques.h"

namespace Search {

bool FindLockedCandidates(const TLogicBoard& board, bool pointing, TFinding& finding) {
    const int symbols = board.Model().Symbols;
    const int count = board.OverlapCount();
    // The overlaps of one first unit stand together; its symbols' places are taken once.
    std::array<TBits, maxSymbols> inside;
    for (int i = 0; i < count;) {
        const int unit = board.Overlap(i).First;
        int end = i;
        while (end < count && board.Overlap(end).First == unit)
            ++end;
        const TLogicUnit& first = board.Unit(unit);
        if (first.Area != pointing) {
            i = end;
            continue;
        }
        for (int s = 0; s < symbols; ++s)
            inside[std::size_t(s)] = board.Places(s) & first.Cells;
        for (; i < end; ++i) {
            const TOverlap& o = board.Overlap(i);
            const TSymbolMask distinct = board.Unit(o.Second).Distinct;
            for (int s = 0; s < symbols; ++s) {
                if ((distinct >> s & 1U) == 0)
                    continue;
                // The first unit must hold the symbol, so it stands in the shared cells, and
                // the second unit holds it at most once.
                const TBits in = inside[std::size_t(s)];
                if (in.None() || (in & ~o.Shared).Any())
                    continue;
                const TBits lost = board.Places(s) & o.Losing;
                if (lost.None())
                    continue;
                finding.Start(pointing ? TTechnique::Pointing : TTechnique::Claiming);
                finding.AddUnit(o.First);
                finding.AddUnit(o.Second);
                ForEachCell(in, [&](int cell) { finding.AddCell(cell, TSymbolMask(1U << s)); });
                finding.Symbols = TSymbolMask(1U << s);
                finding.DropAll(lost, s);
                return true;
            }
        }
    }
    return false;
}

} // namespace Search
