// Making a puzzle ready to play from a record: what opening a file and a made puzzle share.
#include "engine/Puzzle.h"

#include "platform/Errors.h"

void TPuzzle::Install(const TPuzzleRecord& in, const TCharGrid* progress) {
    // Built on a copy without a drawing surface, which takes the puzzle's place when complete;
    // the caller redraws.
    TCanvas* const canvas = Canvas;
    TPuzzle next = *this;
    next.SetCanvas(nullptr);

    next.NewEmpty(in.Dim);
    next.Alphabet = in.Alphabet;
    next.Givens = in.Givens;
    next.HasSolution = in.HasSolution;
    if (in.HasSolution)
        next.Solution = in.Solution;
    next.NumberPlace = in.NumberPlace;
    if (in.NumberPlace) {
        next.Areas = in.Areas;
        next.MarkAreaBorders();
    }
    next.LineMagic = false; // until the tints, below
    if (in.LineMagic) {
        next.MagicSum = in.MagicSum;
        next.Links = in.Links;
        next.MarksFromLinks();
    }
    next.Diagonals = in.Diagonals;
    next.NumbersAlphabet = in.NumbersAlphabet;
    next.SetZoom(next.Scale);
    next.ShowAlphabet();
    // The givens onto the board, for SetMode to take them back as the givens; it resets the
    // board to them with their colours (and tints that the end of this makes again).
    next.SetBoardLetters(next.Givens);
    next.SetMode(modePlay);
    next.TintAreas();
    if (progress != nullptr)
        next.SetBoardLetters(*progress);
    next.CopyBoard();

    // The candidate tints are the one step that judges the line-magic rule, which letters side
    // by side on a Line Magic board cannot pass. So the rule is switched on only now, and the
    // tints are made for the board as installed, progress included (the steps above made them
    // for the givens alone); when they cannot be made, the bar allows nothing, as after a click
    // whose check fails. Every file the writer writes thus reads back.
    next.LineMagic = in.LineMagic;
    try {
        next.ShowCandidates();
    } catch (const ConversionError&) {
    }

    *this = std::move(next);
    SetCanvas(canvas);
}
