// The board views of the drawing commands.
#include "tools/BoardView.h"

#include <stdexcept>

TBoardView ParseBoardView(const std::string& text) {
    if (text == "givens")
        return TBoardView::Givens;
    if (text == "solution")
        return TBoardView::Solution;
    return TBoardView::Progress;
}

void PrepareLikeWindow(TPuzzle& puzzle, const TSettings& settings, int zoom) {
    AreaColors = settings.Colors;
    puzzle.SetZoom(zoom != 0 ? zoom : settings.Zoom);
    puzzle.SetColoredAreas(settings.ColoredAreas);
}

void ShowView(TPuzzle& puzzle, TBoardView view, const std::string& path) {
    switch (view) {
    case TBoardView::Givens:
        // As the window's Reset command: the givens, the candidate tints for the selected cell.
        puzzle.ResetToGivens();
        break;
    case TBoardView::Progress:
        break;
    case TBoardView::Solution:
        if (!puzzle.HasSolution)
            throw std::runtime_error(path + ": no solution stored");
        puzzle.ShowStoredSolution();
        break;
    }
}
