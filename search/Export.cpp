// A made puzzle as the puzzle model holds it after reading a file: Play mode, ready to save.
#include "search/Generator.h"

namespace Search {

void ApplyToPuzzle(const TGeneratedPuzzle& made, TPuzzle& puzzle) {
    // Built on a copy without a drawing surface, as the file reader does; the candidate tints
    // of the board run the rule check on the way.
    TCanvas* const canvas = puzzle.Canvas;
    TPuzzle next = puzzle;
    next.SetCanvas(nullptr);
    next.NewEmpty(made.Dim);
    next.Alphabet = made.Alphabet;
    next.Givens = made.Givens;
    next.Solution = made.Solution;
    next.HasSolution = true;
    next.NumberPlace = made.NumberPlace;
    if (made.NumberPlace) {
        next.Areas = made.Areas;
        next.MarkAreaBorders();
    }
    next.LineMagic = made.LineMagic;
    if (made.LineMagic) {
        next.MagicSum = made.MagicSum;
        next.Links = made.Links;
        next.MarksFromLinks();
    }
    next.Diagonals = made.Diagonals;
    next.NumbersAlphabet = true;
    for (char s : made.Alphabet)
        if (s < '0' || s > '9')
            next.NumbersAlphabet = false;
    next.SetZoom(next.Scale);
    next.ShowAlphabet();
    next.ResetToGivens();
    next.SetMode(modePlay);
    next.TintAreas();
    next.CopyBoard();
    puzzle = std::move(next);
    puzzle.SetCanvas(canvas);
}

TPuzzle ToPuzzle(const TGeneratedPuzzle& made) {
    TPuzzle puzzle;
    ApplyToPuzzle(made, puzzle);
    return puzzle;
}

} // namespace Search
