// Locked candidates: a symbol's places in a unit all lie where it meets a second unit; pointing
// when the first is an area, claiming when it is a row, a column or a diagonal.
#include "search/internal/Techniques.h"

namespace Search {

bool FindLockedCandidates(const TLogicBoard& board, bool pointing, TFinding& finding) {
    const int symbols = board.Model().Symbols;
    for (int i = 0; i < board.OverlapCount(); ++i) {
        const TOverlap& o = board.Overlap(i);
        const TLogicUnit& first = board.Unit(o.First);
        if (first.Area != pointing)
            continue;
        const TSymbolMask distinct = board.Unit(o.Second).Distinct;
        for (int s = 0; s < symbols; ++s) {
            if ((distinct >> s & 1U) == 0)
                continue;
            // The first unit must hold the symbol, so it stands in the shared cells, and the
            // second unit holds it at most once.
            const TBits inside = board.Places(s) & first.Cells;
            if (inside.None() || (inside & ~o.Shared).Any())
                continue;
            const TBits lost = board.Places(s) & o.Losing;
            if (lost.None())
                continue;
            finding.Start(pointing ? TTechnique::Pointing : TTechnique::Claiming);
            finding.AddUnit(o.First);
            finding.AddUnit(o.Second);
            ForEachCell(inside, [&](int cell) { finding.AddCell(cell, TSymbolMask(1U << s)); });
            finding.Symbols = TSymbolMask(1U << s);
            finding.DropAll(lost, s);
            return true;
        }
    }
    return false;
}

} // namespace Search
