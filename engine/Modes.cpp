// The four modes and the transfers between the board and the Givens, Buffer and Solution grids.
#include "engine/Puzzle.h"

void TPuzzle::SetMode(int m) {
    AllOrNothing([this, m] { SwitchMode(m); });
}

void TPuzzle::SwitchMode(int m) {
    switch (m) {
    case modeEdit:
        SetBoardLetters(Givens);
        for (std::string& row : Givens)
            row.assign(row.size(), ' ');
        SetSymbolColors(clDarkRed);
        BlankAlphabetBar(false);
        ShowAlphabet();
        break;
    case modeNPEdit:
        SetBoardLetters(Givens);
        SetSymbolColors(clDarkRed);
        BlankAlphabetBar(true);
        TintAreas(); // still sees the previous mode
        PaintColor = clWhite;
        ClearMarks();
        break;
    case modeLMEdit:
        SetBoardLetters(Givens);
        break;
    case modePlay:
        Givens = BoardLetters();
        BlankAlphabetBar(false);
        ShowAlphabet();
        ResetToGivens(); // its own copy sees the previous mode; the copy below makes it
        break;
    default:
        return;
    }
    // The mode changes only after the work above.
    Mode = m;
    CopyBoard();
}

void TPuzzle::SetSymbolColors(TColor color) {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Board.SetFontColor(r, c, color);
}

void TPuzzle::ResetToGivens() {
    AllOrNothing([this] {
        SetBoardLetters(Givens);
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c)
                Board.SetFontColor(r, c, Givens[r][c] == ' ' ? clDarkRed : clBlue);
        ShowCandidates();
        CopyBoard();
    });
}

void TPuzzle::CopyBoard() {
    if (Mode == modePlay)
        Buffer = BoardLetters();
}

void TPuzzle::PasteBoard() {
    if (Mode != modePlay)
        return;
    AllOrNothing([this] {
        SetBoardLetters(Buffer);
        ShowCandidates();
        AlphabetBar.Draw();
        Board.Draw();
    });
}

void TPuzzle::ShowStoredSolution() {
    AllOrNothing([this] {
        SetBoardLetters(Solution);
        DrawFields();
        // The tints are made for the board as it now stands, so that an entry from the bar
        // cannot break a rule against a symbol of the solution.
        if (Mode == modePlay || Mode == modeEdit)
            ShowCandidates();
    });
}

bool TPuzzle::EditPlayStep() {
    switch (Mode) {
    case modePlay:
        if (NumberPlace) {
            SetMode(modeNPEdit);
            TintAreas(); // now in NP-Edit
        } else {
            SetMode(LineMagic ? modeLMEdit : modeEdit);
        }
        SetHasSolution(false);
        return true;
    case modeNPEdit:
        if (!CheckAreaPaint())
            return false;
        AreasFromPaint();
        MarkAreaBorders();
        SetMode(modeEdit);
        TintAreas();
        return true;
    case modeLMEdit:
        LinksFromMarks();
        SetMode(modeEdit);
        return true;
    case modeEdit:
        SetMode(modePlay);
        return true;
    default:
        return true;
    }
}

void TPuzzle::StoreSolution() {
    Solution = BoardLetters();
}
