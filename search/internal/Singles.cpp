// Singles: the last open cell of a unit, the last place of a symbol, the last candidate.
#include "search/internal/Techniques.h"

namespace Search {
namespace {

// The fill symbols that no cell of the unit holds yet.
TSymbolMask Missing(const TLogicBoard& board, const TLogicUnit& unit) {
    TSymbolMask missing = 0;
    for (int s = 0; s < board.Model().Symbols; ++s)
        if ((board.Filled(s) & unit.Cells).None())
            missing = TSymbolMask(missing | 1U << s);
    return missing;
}

} // namespace

bool FindFullHouse(const TLogicBoard& board, bool areas, TFinding& finding) {
    for (int u = 0; u < board.UnitCount(); ++u) {
        const TLogicUnit& unit = board.Unit(u);
        if (!unit.Covering || unit.Area != areas)
            continue;
        const TBits open = unit.Cells & board.Open();
        if (open.None() || !open.AtMostOne())
            continue;
        const int cell = open.First();
        const TSymbolMask missing = Missing(board, unit);
        if (CountOf(missing) != 1 || (board.Candidates(cell) & missing) == 0)
            continue;
        finding.Start(areas ? TTechnique::AreaFullHouse : TTechnique::LineFullHouse);
        finding.AddUnit(u);
        finding.AddCell(cell, missing);
        finding.Symbols = missing;
        finding.Place(cell, __builtin_ctz(missing));
        return true;
    }
    return false;
}

bool FindHiddenSingle(const TLogicBoard& board, bool areas, TFinding& finding) {
    const int symbols = board.Model().Symbols;
    for (int u = 0; u < board.UnitCount(); ++u) {
        const TLogicUnit& unit = board.Unit(u);
        if (!unit.Covering || unit.Area != areas || (unit.Cells & board.Open()).None())
            continue;
        for (int s = 0; s < symbols; ++s) {
            const TBits places = board.Places(s) & unit.Cells;
            if (places.None() || !places.AtMostOne())
                continue;
            const int cell = places.First();
            finding.Start(areas ? TTechnique::AreaSingle : TTechnique::LineSingle);
            finding.AddUnit(u);
            finding.AddCell(cell, TSymbolMask(1U << s));
            finding.Symbols = TSymbolMask(1U << s);
            finding.Place(cell, s);
            return true;
        }
    }
    return false;
}

bool FindNakedSingle(const TLogicBoard& board, TFinding& finding) {
    TBits once;
    TBits twice;
    for (int s = 0; s < board.Model().Symbols; ++s) {
        const TBits p = board.Places(s);
        twice |= once & p;
        once |= p;
    }
    const TBits singles = board.Open() & once & ~twice;
    if (singles.None())
        return false;
    const int cell = singles.First();
    const TSymbolMask only = board.Candidates(cell);
    finding.Start(TTechnique::NakedSingle);
    finding.AddCell(cell, only);
    finding.Symbols = only;
    finding.Place(cell, __builtin_ctz(only));
    return true;
}

} // namespace Search
