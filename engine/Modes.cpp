// The four modes and the transfers between the board and the Givens, Buffer and Solution grids.
#include "engine/Puzzle.h"

void TPuzzle::SetMode(int m) {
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
    SetBoardLetters(Givens);
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Board.SetFontColor(r, c, Givens[r][c] == ' ' ? clDarkRed : clBlue);
    ShowCandidates();
    CopyBoard();
}

void TPuzzle::CopyBoard() {
    if (Mode == modePlay)
        Buffer = BoardLetters();
}

void TPuzzle::PasteBoard() {
    if (Mode != modePlay)
        return;
    SetBoardLetters(Buffer);
    ShowCandidates();
    AlphabetBar.Draw();
    Board.Draw();
}

void TPuzzle::ShowStoredSolution() {
    SetBoardLetters(Solution);
    DrawFields();
}

void TPuzzle::StoreSolution() {
    Solution = BoardLetters();
}
