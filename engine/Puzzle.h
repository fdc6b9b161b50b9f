#pragma once

#include "board/RectField.h"
#include "engine/AreaColors.h"
#include "engine/LoadResult.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/LineList.h"
#include "platform/Mouse.h"

#include <cstdint>
#include <string>
#include <vector>

// N x N grids indexed [row][column], row 0 at the top.
using TCharGrid = std::vector<std::string>;
using TIntGrid = std::vector<std::vector<std::int32_t>>;

struct TLoadedPuzzle; // what the file reader has read, before it is applied

enum : int { modePlay = 0, modeEdit = 1, modeNPEdit = 2, modeLMEdit = 3 };

// One puzzle: its dimension, alphabet, conditions, grids, mode, and the two fields through
// which it is drawn and clicked. The board's letters are what the user sees; in Edit mode they
// are the givens being entered, in Play mode the givens and the player's symbols.
//
// Every loop over a grid runs row by row, each row from column 0 to N-1; that order fixes every
// first match and tie-break. The only errors that leave an operation are the platform's
// (ConversionError for a non-digit in a judged line-magic pair, IndexRangeError for a short
// line in a puzzle file); an operation that changes the board for a trial puts it back first.
class TPuzzle {
  public:
    int Left = 0;
    int Top = 0;
    int Scale = 1;
    int Dim = 1;
    std::int32_t MagicSum = 0;
    TCanvas* Canvas = nullptr;
    TCharGrid Givens;
    TCharGrid Solution;
    TCharGrid Buffer;
    TCharGrid Areas; // the alphabet symbol naming each cell's area; the space for none
    TIntGrid Links;  // 1 right pair marked, 2 lower pair marked, 3 both; other values count as 0
    std::string Alphabet;
    bool HasSolution = false;
    bool NumbersAlphabet = false;
    int Mode = modeEdit;
    bool ColoredAreas = false;
    bool Diagonals = false;
    bool NumberPlace = false;
    bool LineMagic = false;
    TColor PaintColor = clWhite;
    TRectField Board;
    TRectField AlphabetBar;

    TPuzzle();

    // --- model, geometry and alphabet ---
    void SetDimension(int n);
    void NewEmpty(int n);
    void SetPosition(int x, int y);
    void SetZoom(int s);
    void SetCanvas(TCanvas* canvas);
    int GetWidth() const { return Scale * Dim * 10; }
    int GetHeight() const { return (Dim + 1) * Scale * 10; }
    bool Contains(int x, int y) const;
    void SetAlphabetSymbol(int i, char symbol) { Alphabet[std::size_t(i)] = symbol; }
    void ShowAlphabet();
    void BlankAlphabetBar(bool palette);

    void SetHasSolution(bool value) { HasSolution = value; }
    void SetDiagonals(bool value) { Diagonals = value; }
    void SetNumbersAlphabet(bool value) { NumbersAlphabet = value; }
    void SetNumberPlace(bool value) { NumberPlace = value; }
    void SetLineMagic(bool value) { LineMagic = value; }
    void SetMagicSum(std::int32_t value) { MagicSum = value; }
    int GetDim() const { return Dim; }
    int GetZoom() const { return Scale; }
    int GetMode() const { return Mode; }
    bool GetHasSolution() const { return HasSolution; }
    bool GetNumberPlace() const { return NumberPlace; }
    bool GetLineMagic() const { return LineMagic; }
    std::int32_t GetMagicSum() const { return MagicSum; }
    bool GetDiagonals() const { return Diagonals; }
    bool GetColoredAreas() const { return ColoredAreas; }

    // The board's symbol at (row, col).
    char BoardLetter(int row, int col) const { return Board.Cells[row][col].Letter; }
    void SetBoardLetter(int row, int col, char letter) { Board.Cells[row][col].Letter = letter; }

    // --- modes and grid transfers ---
    void SetMode(int m);
    void ResetToGivens();
    void CopyBoard();
    void PasteBoard();
    void DrawFields() const;
    void ShowStoredSolution();
    void StoreSolution();

    // --- rules ---
    bool IsComplete() const;
    bool CheckRules(bool withLineMagic) const;
    bool CheckRowsColumns() const;
    bool CheckDiagonals() const;
    bool CheckAreas() const;
    bool CheckLineMagic() const;

    // --- board input ---
    void ClickAt(int x, int y, TMouseButton button);
    void ShowCandidates();
    bool TrySymbol(int row, int col, char symbol);

    // --- Number Place areas ---
    void SetColoredAreas(bool value);
    void TintAreas();
    void MarkAreaBorders();
    bool CheckAreaPaint() const;
    void AreasFromPaint();

    // --- Line Magic links ---
    void LinksFromMarks();
    void MarksFromLinks();
    void ClearMarks();
    void LinksFromBoard();

    // --- solver ---
    // Constraint propagation only: single candidates and hidden singles, repeated until a whole
    // pass places nothing (true) or a contradiction shows (false). Placed symbols stay either
    // way. Sweep codes: 0 contradiction, 1 nothing placed, 2 something placed. Placing an
    // alphabet entry that is the space changes nothing and does not count as progress, so
    // Solve always ends.
    bool Solve(bool withLineMagic);
    int PropagateRowsColumns(bool withLineMagic);
    int PropagateDiagonals(bool withLineMagic);
    int PropagateAreas(bool withLineMagic);

    // --- random fill, thinning and generation ---
    // Both work on the one generator that every caller shares (engine/RandomGenerator.h).
    static void SeedFromClock();
    static int RandomBelow(int n);
    // A random arrangement that obeys every rule but line magic. When every attempt ends in a
    // dead end the board is put back as it was before the fill.
    void RandomFill();
    // Removes symbols in random order while the solver still completes the board.
    void ThinBoard();
    // New symbols from random fills in the positions of the filled cells, at most 101 fills.
    void GenerateFromPattern();

    // --- puzzle file ---
    void SaveToLines(TLineList& lines, bool withProgress) const;
    // All or nothing: either the whole puzzle is replaced and left in Play mode, or nothing
    // changes. A structural mismatch is reported in the result; a conversion or index error
    // leaves by exception, also with nothing changed.
    TLoadResult LoadFromLines(const TLineList& lines);

  private:
    void PaintAt(int x, int y, TColor color);
    void ToggleEdgeAt(int x, int y);
    void ApplyLoaded(const TLoadedPuzzle& loaded);
};

// The value of a symbol in a line-magic sum: its one-character text as an integer, so only the
// digits '0' to '9' convert; anything else raises ConversionError.
std::int32_t SymbolValue(char symbol);
