// The puzzle's dimension, geometry, canvas and alphabet bar, and the board's letters as a grid.
#include "engine/Puzzle.h"

// Keeps the board, the alphabet bar and the letter grids at one common size, starting from a 1 by
// 1 puzzle. A change of dimension blanks the grids, then passes through SetZoom to SetPosition, so
// the layout follows the new size. BoardLetters and SetBoardLetters carry the letters out of and
// back into the board as a grid.
TPuzzle::TPuzzle() {
    SetDimension(1);
}

void TPuzzle::SetDimension(int n) {
    Dim = n;
    Board.Resize(n, n);
    AlphabetBar.Resize(1, n);
    const std::size_t size = std::size_t(n);
    Alphabet.assign(size, ' ');
    Givens.assign(size, std::string(size, ' '));
    Solution = Givens;
    Buffer = Givens;
    Areas = Givens;
    Links.assign(size, std::vector<std::int32_t>(size, 0));
    if (Canvas != nullptr)
        SetCanvas(Canvas);
    // Also moves the bar, whose place depends on Dim; Dim must therefore be set before this call.
    SetZoom(Scale);
}

void TPuzzle::NewEmpty(int n) {
    // SetDimension leaves every grid and the alphabet blank.
    SetDimension(n);
}

void TPuzzle::SetPosition(int x, int y) {
    Left = x;
    Top = y;
    // With Top 10, Dim 9 and a cell side of 20 the bar starts at 10 + 180 + 2 = 192.
    Board.SetPosition(x, y);
    // The bar lies two pixels below the board.
    AlphabetBar.SetPosition(x, Top + Dim * CellSide(Scale) + 2);
}

void TPuzzle::SetZoom(int s) {
    Scale = s;
    Board.SetScale(s);
    AlphabetBar.SetScale(s);
    SetPosition(Left, Top);
}

void TPuzzle::SetCanvas(TCanvas* canvas) {
    Canvas = canvas;
    Board.SetCanvas(canvas);
    AlphabetBar.SetCanvas(canvas);
}

bool TPuzzle::Contains(int x, int y) const {
    return Board.Contains(x, y) || AlphabetBar.Contains(x, y);
}

void TPuzzle::ShowAlphabet() {
    for (int i = 0; i < Dim; ++i)
        AlphabetBar.SetLetter(0, i, Alphabet[std::size_t(i)]);
}

void TPuzzle::BlankAlphabetBar(bool palette) {
    for (int i = 0; i < Dim; ++i) {
        AlphabetBar.SetLetter(0, i, ' ');
        AlphabetBar.SetBaseColor(0, i, palette ? AreaColors[std::size_t(i % 10)] : clWhite);
    }
}

void TPuzzle::DrawFields() const {
    Board.Draw();
    AlphabetBar.Draw();
}

TCharGrid TPuzzle::BoardLetters() const {
    TCharGrid letters(std::size_t(Dim), std::string(std::size_t(Dim), ' '));
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            letters[std::size_t(r)][std::size_t(c)] = BoardLetter(r, c);
    return letters;
}

// The grid needs at least Dim rows of Dim characters, since its own size is not checked.
void TPuzzle::SetBoardLetters(const TCharGrid& letters) {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c)
            SetBoardLetter(r, c, letters[std::size_t(r)][std::size_t(c)]);
}
