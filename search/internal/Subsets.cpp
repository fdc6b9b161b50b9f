// Naked and hidden subsets: k cells of a unit that hold k symbols between them, and k symbols
// of a unit that have k places between them.
#include "search/internal/Choose.h"
#include "search/internal/Techniques.h"

namespace Search {
namespace {

constexpr TTechnique nakedBySize[] = {TTechnique::NakedPair, TTechnique::NakedTriple,
                                      TTechnique::NakedQuad, TTechnique::NakedQuint};
constexpr TTechnique hiddenBySize[] = {TTechnique::HiddenPair, TTechnique::HiddenTriple,
                                       TTechnique::HiddenQuad, TTechnique::HiddenQuint};

} // namespace

bool FindNakedSubset(const TLogicBoard& board, int size, TFinding& finding) {
    if (size < 2 || size > 5)
        return false;
    const TTechnique technique = nakedBySize[size - 2];
    for (int u = 0; u < board.UnitCount(); ++u) {
        const TLogicUnit& unit = board.Unit(u);
        const TBits open = unit.Cells & board.Open();
        const int m = open.Count();
        // In a unit that needs every symbol, a larger naked subset is the hidden subset of the
        // other cells, found among the smaller sizes.
        if (m <= size || (unit.Covering && 2 * size > m))
            continue;
        int cells[maxCells];
        TSymbolMask masks[maxCells];
        int count = 0;
        ForEachCell(open, [&](int cell) {
            const TSymbolMask c = board.Candidates(cell);
            if (CountOf(c) >= 2 && CountOf(c) <= size && (c & ~unit.Distinct) == 0) {
                cells[count] = cell;
                masks[count++] = c;
            }
        });
        if (count < size)
            continue;
        int picks[maxDim];
        auto found = [&](const int* chosen, TSymbolMask symbols) {
            if (CountOf(symbols) != size)
                return false;
            TBits inSubset;
            for (int i = 0; i < size; ++i)
                inSubset.Set(cells[chosen[i]]);
            bool any = false;
            ForEachCell(open & ~inSubset,
                        [&](int cell) { any = any || (board.Candidates(cell) & symbols) != 0; });
            if (!any)
                return false;
            finding.Start(technique);
            finding.AddUnit(u);
            for (int i = 0; i < size; ++i)
                finding.AddCell(cells[chosen[i]], masks[chosen[i]]);
            finding.Symbols = symbols;
            ForEachCell(open & ~inSubset, [&](int cell) {
                finding.Drop(cell, TSymbolMask(board.Candidates(cell) & symbols));
            });
            return true;
        };
        if (ChooseSets(
                masks, count, size, 0, 0, picks, TSymbolMask(0),
                [](TSymbolMask s) { return CountOf(s); }, found))
            return true;
    }
    return false;
}

bool FindHiddenSubset(const TLogicBoard& board, int size, TFinding& finding) {
    if (size < 2 || size > 5)
        return false;
    const TTechnique technique = hiddenBySize[size - 2];
    const int symbols = board.Model().Symbols;
    for (int u = 0; u < board.UnitCount(); ++u) {
        const TLogicUnit& unit = board.Unit(u);
        if (!unit.Covering)
            continue;
        const TBits open = unit.Cells & board.Open();
        const int m = open.Count();
        if (m <= size || 2 * size > m)
            continue;
        int symbolOf[maxSymbols];
        TBits places[maxSymbols];
        int count = 0;
        for (int s = 0; s < symbols; ++s) {
            const TBits p = board.Places(s) & unit.Cells;
            const int n = p.Count();
            if (n >= 2 && n <= size) {
                symbolOf[count] = s;
                places[count++] = p;
            }
        }
        if (count < size)
            continue;
        int picks[maxDim];
        auto found = [&](const int* chosen, TBits cells) {
            if (cells.Count() != size)
                return false;
            TSymbolMask kept = 0;
            for (int i = 0; i < size; ++i)
                kept = TSymbolMask(kept | 1U << symbolOf[chosen[i]]);
            bool any = false;
            ForEachCell(cells,
                        [&](int cell) { any = any || (board.Candidates(cell) & ~kept) != 0; });
            if (!any)
                return false;
            finding.Start(technique);
            finding.AddUnit(u);
            ForEachCell(cells, [&](int cell) { finding.AddCell(cell, board.Candidates(cell)); });
            finding.Symbols = kept;
            ForEachCell(cells, [&](int cell) {
                finding.Drop(cell, TSymbolMask(board.Candidates(cell) & ~kept));
            });
            return true;
        };
        if (ChooseSets(
                places, count, size, 0, 0, picks, TBits(), [](TBits b) { return b.Count(); },
                found))
            return true;
    }
    return false;
}

} // namespace Search
