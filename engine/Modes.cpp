#include "engine/Puzzle.h"

void TPuzzle::SetMode(int m) {
    switch (m) {
    case modeEdit:
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c) {
                Board.SetLetter(r, c, Givens[r][c]);
                Givens[r][c] = ' ';
                Board.SetFontColor(r, c, clDarkRed);
            }
        BlankAlphabetBar(false);
        ShowAlphabet();
        break;
    case modeNPEdit:
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c) {
                Board.SetLetter(r, c, Givens[r][c]);
                Board.SetFontColor(r, c, clDarkRed);
            }
        BlankAlphabetBar(true);
        TintAreas(); // still sees the previous mode
        PaintColor = clWhite;
        ClearMarks();
        break;
    case modeLMEdit:
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c)
                Board.SetLetter(r, c, Givens[r][c]);
        break;
    case modePlay:
        for (int r = 0; r < Dim; ++r)
            for (int c = 0; c < Dim; ++c)
                Givens[r][c] = Board.GetLetter(r, c);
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

void TPuzzle::ResetToGivens() {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c) {
            const char given = Givens[r][c];
            Board.SetLetter(r, c, given);
            Board.SetFontColor(r, c, given == ' ' ? clDarkRed : clBlue);
        }
    ShowCandidates();
    CopyBoard();
}

void TPuzzle::CopyBoard() {
    if (Mode != modePlay)
        return;
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Buffer[r][c] = Board.GetLetter(r, c);
}

void TPuzzle::PasteBoard() {
    if (Mode != modePlay)
        return;
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Board.SetLetter(r, c, Buffer[r][c]);
    ShowCandidates();
    AlphabetBar.Draw();
    Board.Draw();
}

void TPuzzle::DrawFields() const {
    Board.Draw();
    AlphabetBar.Draw();
}

void TPuzzle::ShowStoredSolution() {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Board.SetLetter(r, c, Solution[r][c]);
    DrawFields();
}

void TPuzzle::StoreSolution() {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            Solution[r][c] = Board.GetLetter(r, c);
}
