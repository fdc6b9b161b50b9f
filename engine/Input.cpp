// Board input: clicks in Play and Edit mode, the candidate tints and the trial placement.
#include "engine/Puzzle.h"

#include "platform/Errors.h"

// Turns clicks into selection, painting, link marks or symbol entry, depending on the mode.
// Selecting a cell leads to ShowCandidates, which tries the alphabet through TrySymbol and tints
// the bar by the outcome. Operations that may fail halfway run inside AllOrNothing, which puts the
// whole puzzle back.
void TPuzzle::ClickAt(int x, int y, TMouseButton button) {
    if (Board.Contains(x, y)) {
        const bool selecting = Mode == modePlay || Mode == modeEdit;
        if (button == TMouseButton::Left) {
            if (selecting) {
                Board.SelectAt(x, y);
                ShowCandidates();
            } else if (Mode == modeNPEdit) {
                PaintAt(x, y, PaintColor);
            } else if (Mode == modeLMEdit) {
                ToggleEdgeAt(x, y);
            }
        } else if (button == TMouseButton::Right) {
            if (selecting) {
                Board.SelectAt(x, y);
                const int r = Board.GetSelRow();
                const int c = Board.GetSelCol();
                // Givens stay on the board in Play mode. In Edit mode the Givens grid is blank, so
                // any cell can be cleared.
                if (Givens[r][c] == ' ') {
                    Board.SetLetter(r, c, ' ');
                    Board.DrawCell(r, c);
                }
                ShowCandidates();
            } else if (Mode == modeNPEdit) {
                PaintAt(x, y, clWhite);
            }
        }
    }

    if (button == TMouseButton::Left && AlphabetBar.Contains(x, y)) {
        if (Mode == modePlay || Mode == modeEdit) {
            const char s = AlphabetBar.PickLetter(x, y);
            if (s != ' ') {
                Board.SetLetter(Board.GetSelRow(), Board.GetSelCol(), s);
                Board.DrawCell(Board.GetSelRow(), Board.GetSelCol());
            }
        } else if (Mode == modeNPEdit) {
            PaintColor = AlphabetBar.PickColor(x, y);
        }
    }
}

void TPuzzle::ShowCandidates() {
    const int r = Board.GetSelRow();
    const int c = Board.GetSelCol();
    const char given = Givens[r][c];
    try {
        for (int i = 0; i < Dim; ++i) {
            TColor tint;
            if (given == ' ')
                tint = TrySymbol(r, c, Alphabet[std::size_t(i)]) ? clLightGreen : clLightRed;
            else
                tint = AlphabetBar.GetLetter(0, i) == given ? clLightBlue : clLightRed;
            AlphabetBar.SetBaseColor(0, i, tint);
        }
    } catch (const PlatformError&) {
        // Some entries may already carry new tints when a trial raises; turning the whole bar red
        // avoids a half-made answer.
        AllowNothing();
        throw;
    }
    AlphabetBar.Draw();
}

void TPuzzle::AllowNothing() {
    for (int i = 0; i < Dim; ++i)
        AlphabetBar.SetBaseColor(0, i, clLightRed);
    AlphabetBar.Draw();
}

void TPuzzle::AllOrNothing(const std::function<void()>& operation) {
    // Calls may nest, as when SetMode reaches ResetToGivens: the inner call restores its own
    // starting state, then the rethrown error makes the outer one restore the earlier state.
    TPuzzle before = *this;
    try {
        operation();
    } catch (const PlatformError&) {
        *this = std::move(before);
        Board.Draw(); // the operation may have drawn what it had changed
        AllowNothing();
        throw;
    }
}

// The board is changed for the check and the former letter put back on both ways out, so a caller
// sees the same letters even after an error.
bool TPuzzle::TrySymbol(int row, int col, char symbol) {
    const char kept = BoardLetter(row, col);
    SetBoardLetter(row, col, symbol);
    bool passes;
    try {
        passes = CheckRules(true);
    } catch (...) {
        SetBoardLetter(row, col, kept);
        throw;
    }
    SetBoardLetter(row, col, kept);
    return passes;
}
