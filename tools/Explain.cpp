// The wording of the solving steps.
#include "tools/Explain.h"

#include "platform/Errors.h"
#include "tools/Problems.h"

#include <vector>

using Search::TStep;
using Search::TTechnique;

namespace {

// Symbols as the steps show them: the puzzle's own, a control byte escaped (\x01), so that a
// step never acts on the terminal.
std::string Shown(const std::string& symbols) {
    // Each symbol is quoted on its own and appended without a separator, so several symbols run
    // together; SymbolList puts the words between them.
    std::string text;
    for (char s : symbols)
        text += QuotedText(std::string(1, s));
    return text;
}

// "7", "3 or 8", "3, 5 or 9" (with "and" instead of "or" when all of them are meant).
std::string SymbolList(const std::string& symbols, const char* last = "or") {
    std::string text;
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        // The word stands before the last symbol and commas before the others: "359" becomes "3",
        // then ", 5", then " or 9". A single symbol gets neither, and an empty string gives an
        // empty text.
        if (i > 0)
            text += i + 1 == symbols.size() ? std::string(" ") + last + " " : ", ";
        text += Shown(std::string(1, symbols[i]));
    }
    return text;
}

// "r1c4", "r1c4 and r2c5", "r1c4, r2c5 and r3c6".
std::string CellList(const std::vector<int>& cells, int n) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += i + 1 == cells.size() ? " and " : ", ";
        text += CellText(cells[i], n);
    }
    return text;
}

// "rows 3 and 8", "columns 2, 5 and 7": units of one kind named together.
std::string LineList(const TUnitTable& units, const std::vector<int>& which) {
    // A single line takes the ordinary unit name. The list must not be empty, as its first entry
    // is read here and below.
    if (which.size() == 1)
        return UnitText(units, which[0]);
    // The first unit decides the word for the whole list, so rows and columns must not be mixed.
    const bool rows = units.Kind(which[0]) == TUnitTable::TKind::Row;
    const int n = units.Dim();
    std::string text = rows ? "rows " : "columns ";
    for (std::size_t i = 0; i < which.size(); ++i) {
        if (i > 0)
            text += i + 1 == which.size() ? " and " : ", ";
        // Rows are units 0 to n-1 and columns follow from n. With n = 9, unit 2 is row 3 and unit
        // 10 is column 10 - 9 + 1 = 2.
        text += std::to_string(rows ? which[i] + 1 : which[i] - n + 1);
    }
    return text;
}

// "r1c4 and r2c5 cannot be 5; r3c3 cannot be 1 or 5": cells that lose the same symbols named
// together.
std::string Eliminations(const TStep& step, int n) {
    // The two vectors run in parallel: cells[g] lists the cells that lose groups[g]. Groups keep
    // the order of their first appearance. Symbols are compared as strings, so the same symbols in
    // another order would form a second group.
    std::vector<std::string> groups;
    std::vector<std::vector<int>> cells;
    for (const Search::TCellSymbols& e : step.Eliminations) {
        std::size_t g = 0;
        while (g < groups.size() && groups[g] != e.Symbols)
            ++g;
        if (g == groups.size()) {
            groups.push_back(e.Symbols);
            cells.emplace_back();
        }
        cells[g].push_back(e.Cell);
    }
    std::string text;
    for (std::size_t g = 0; g < groups.size(); ++g)
        text += (g > 0 ? "; " : "") + CellList(cells[g], n) + " cannot be " + SymbolList(groups[g]);
    return text;
}

// Reads the first placement only, so the step must have one; callers that may lack it, such as
// Trial, check first.
std::string Placement(const TStep& step, int n) {
    const Search::TCellSymbols& p = step.Placements.front();
    return CellText(p.Cell, n) + " is " + Shown(p.Symbols);
}

// "r2c2 (3 or 5)".
std::string WithCandidates(const Search::TCellSymbols& cell, int n) {
    return CellText(cell.Cell, n) + " (" + SymbolList(cell.Symbols) + ")";
}

// Words both kinds of subset from the same fields. Naked starts from the cells: "r3c1 and r3c4
// hold only 2 and 5". Hidden starts from the symbols: "2 and 5 fit only r3c1 and r3c4". Both then
// name what the other candidates lose.
std::string Subset(const TStep& step, const TUnitTable& units, bool naked) {
    const int n = units.Dim();
    std::vector<int> cells;
    for (const Search::TCellSymbols& c : step.Cells)
        cells.push_back(c.Cell);
    const std::string where = "in " + UnitText(units, step.Units[0]) + ", ";
    if (naked)
        return where + CellList(cells, n) + " hold only " + SymbolList(step.Symbols, "and") +
               ", so " + Eliminations(step, n);
    return where + SymbolList(step.Symbols, "and") + " fit only " + CellList(cells, n) + ", so " +
           Eliminations(step, n);
}

std::string Fish(const TStep& step, const TUnitTable& units) {
    // The first half of the units are the base lines and the second half the cover lines. With n =
    // 9, units 2, 7, 10 and 15 split into rows 3 and 8, and columns 2 and 7. An odd count would
    // give the cover one line too many.
    const std::size_t size = step.Units.size() / 2;
    const std::vector<int> base(step.Units.begin(), step.Units.begin() + long(size));
    const std::vector<int> cover(step.Units.begin() + long(size), step.Units.end());
    return "in " + LineList(units, base) + ", " + Shown(step.Symbols) + " lies only in " +
           LineList(units, cover) + ", so " + Eliminations(step, units.Dim());
}

// Starts from the assumption that the first cell is not the step's symbol. The symbol stored with
// each cell is the value it is then forced to take, so the order of step.Cells is the order of the
// argument.
std::string Chain(const TStep& step, int n) {
    const Search::TCellSymbols& start = step.Cells.front();
    const Search::TCellSymbols& end = step.Cells.back();
    std::string text = "if " + CellText(start.Cell, n) + " is not " + Shown(step.Symbols) +
                       " it is " + Shown(start.Symbols);
    for (std::size_t i = 1; i < step.Cells.size(); ++i)
        text += ", so " + CellText(step.Cells[i].Cell, n) + " is " + Shown(step.Cells[i].Symbols);
    // A chain that returns to its first cell contradicts the assumption, so that cell holds the
    // symbol. Otherwise one of the two ends must hold it. The size check is needed because a chain
    // of one cell has the same first and last cell without returning to it.
    if (end.Cell == start.Cell && step.Cells.size() > 1)
        return text + "; so " + CellText(start.Cell, n) + " is " + Shown(step.Symbols) + " and " +
               Eliminations(step, n);
    return text + "; " + CellText(start.Cell, n) + " or " + CellText(end.Cell, n) + " is " +
           Shown(step.Symbols) + ", so " + Eliminations(step, n);
}

std::string Trial(const TStep& step, const TUnitTable& units) {
    const int n = units.Dim();
    const Search::TCellSymbols& guess = step.Cells.front();
    // A placement means the guess led to the solution and is kept. Without one the guess failed,
    // and the text below explains the contradiction.
    if (!step.Placements.empty())
        return "no quicker way is known; " + Shown(guess.Symbols) + " in " +
               CellText(guess.Cell, n) + " leads on to the solution, so " + Placement(step, n);
    // Without a unit, the contradiction is the last cell of the step, which runs out of
    // candidates. With one, it is the step's symbol, which finds no place in that unit.
    const std::string outcome =
        step.Units.empty()
            ? "leave " + CellText(step.Cells.back().Cell, n) + " without a candidate"
            : "leave " + Shown(step.Symbols) + " no place in " + UnitText(units, step.Units[0]);
    return "if " + CellText(guess.Cell, n) + " were " + Shown(guess.Symbols) + ", singles would " +
           outcome + ", so " + Eliminations(step, n);
}

// The order of the cells matters: the pivot comes first, then the two pincers. With withPivot the
// pivot can hold the common symbol too, so the end reads "r1c1, r1c5 or r2c2 is 5" instead of
// "r1c5 or r2c2 is 5".
std::string Wing(const TStep& step, int n, bool withPivot) {
    const std::vector<Search::TCellSymbols>& c = step.Cells;
    const std::string pivot = CellText(c[0].Cell, n);
    const std::string pincers = CellText(c[1].Cell, n) + " or " + CellText(c[2].Cell, n);
    return WithCandidates(c[0], n) + " sees " + WithCandidates(c[1], n) + " and " +
           WithCandidates(c[2], n) + "; whichever " + pivot + " holds, " +
           (withPivot ? pivot + ", " : "") + pincers + " is " + Shown(step.Symbols) + ", so " +
           Eliminations(step, n);
}

// Picks the wording by technique. Each case indexes the units, cells, or placements it needs
// without checking, so a step must carry the fields its technique uses here.
std::string Detail(const TStep& step, const TUnitTable& units) {
    const int n = units.Dim();
    switch (step.Technique) {
    case TTechnique::AreaFullHouse:
    case TTechnique::LineFullHouse:
        return "in " + UnitText(units, step.Units[0]) + " only " +
               CellText(step.Placements.front().Cell, n) + " is open, so it is " +
               Shown(step.Placements.front().Symbols);
    case TTechnique::AreaSingle:
    case TTechnique::LineSingle:
        return "in " + UnitText(units, step.Units[0]) + ", " + Shown(step.Symbols) + " fits only " +
               CellText(step.Placements.front().Cell, n);
    case TTechnique::SumPartner:
        // The first cell is the one already filled, the second its marked partner, which the
        // placement then fills.
        return CellText(step.Cells[0].Cell, n) + " holds " + Shown(step.Cells[0].Symbols) +
               " and is marked with " + CellText(step.Cells[1].Cell, n) + ", so " +
               Placement(step, n);
    case TTechnique::NakedSingle:
        return CellText(step.Placements.front().Cell, n) + " can only be " +
               Shown(step.Placements.front().Symbols);
    case TTechnique::LockedCandidates:
        // The order of the units gives the sentence its direction: the symbol is confined within
        // the first unit to the part shared with the second.
        return "in " + UnitText(units, step.Units[0]) + ", " + Shown(step.Symbols) +
               " lies only in " + UnitText(units, step.Units[1]) + ", so " + Eliminations(step, n);
    case TTechnique::SumPair:
        return WithCandidates(step.Cells[0], n) + " and " + WithCandidates(step.Cells[1], n) +
               " are marked to make the magic sum, so " + Eliminations(step, n);
    case TTechnique::NakedPair:
    case TTechnique::NakedTriple:
    case TTechnique::NakedQuad:
    case TTechnique::NakedQuint:
        return Subset(step, units, true);
    case TTechnique::HiddenPair:
    case TTechnique::HiddenTriple:
    case TTechnique::HiddenQuad:
    case TTechnique::HiddenQuint:
        return Subset(step, units, false);
    case TTechnique::XWing:
    case TTechnique::Swordfish:
    case TTechnique::Jellyfish:
    case TTechnique::Squirmbag:
        return Fish(step, units);
    case TTechnique::XYWing:
        return Wing(step, n, false);
    case TTechnique::XYZWing:
        return Wing(step, n, true);
    case TTechnique::ForcingChain:
        return Chain(step, n);
    case TTechnique::Trial:
        return Trial(step, units);
    }
    // Reached only for a value that has no case above; a new technique needs its own case or its
    // step has no explanation.
    return "";
}

} // namespace

// Cells are numbered row by row from 0. On a board of 9 columns, cell 46 is row index 5 and column
// index 1, shown as r6c2.
std::string CellText(int cell, int n) {
    return CellName(cell / n, cell % n);
}

std::string UnitText(const TUnitTable& units, int unit) {
    return UnitName(units, unit, false);
}

std::string TechniqueText(TTechnique technique) {
    // The area and line variants share one name, as the unit in the sentence already tells them
    // apart.
    if (technique == TTechnique::AreaSingle || technique == TTechnique::LineSingle)
        return "hidden single";
    if (technique == TTechnique::AreaFullHouse || technique == TTechnique::LineFullHouse)
        return "full house";
    return Search::TechniqueName(technique);
}

std::string StepText(const TStep& step, const TUnitTable& units) {
    return TechniqueText(step.Technique) + ": " + Detail(step, units);
}

std::string StepPlace(const TStep& step, const TUnitTable& units) {
    switch (step.Technique) {
    case TTechnique::XWing:
    case TTechnique::Swordfish:
    case TTechnique::Jellyfish:
    case TTechnique::Squirmbag: {
        // Only the base half of the units is named, split as in Fish; the cover lines belong to
        // the full sentence.
        const std::size_t size = step.Units.size() / 2;
        return "in " + LineList(units, std::vector<int>(step.Units.begin(),
                                                        step.Units.begin() + long(size)));
    }
    default:
        // The emptiness check comes first because steps such as a naked single may carry no unit
        // to index.
        return step.Units.empty() ? "" : "in " + UnitText(units, step.Units[0]);
    }
}
