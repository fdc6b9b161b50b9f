// TPuzzle: the one puzzle of the program, its grids, conditions, modes and fields.
#pragma once

#include "board/RectField.h"
#include "engine/AreaColors.h"
#include "engine/LoadResult.h"
#include "platform/Canvas.h"
#include "platform/Color.h"
#include "platform/LineList.h"
#include "platform/Mouse.h"
#include "rules/Grid.h"
#include "rules/LinkCodes.h"
#include "rules/PuzzleRecord.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

enum : int { modePlay = 0, modeEdit = 1, modeNPEdit = 2, modeLMEdit = 3 };

// One puzzle: its dimension, alphabet, conditions, grids, mode, and the two fields through
// which it is drawn and clicked. The board's letters are what the user sees; in Edit mode they
// are the givens being entered, in Play mode the givens and the player's symbols.
//
// Every loop over a grid runs row by row, each row from column 0 to N-1; that order fixes every
// first match and tie-break. The only errors that leave an operation are the platform's
// (ConversionError for a non-digit in a judged line-magic pair, IndexRangeError for a short
// line in a puzzle file); an operation that changes the board for a trial puts it back first.
class TPuzzle : public TPuzzleRecord {
  public:
    // --- the puzzle as saved: the members of TPuzzleRecord (rules/PuzzleRecord.h) ---

    // --- the editing state ---
    int Mode = modeEdit;
    TCharGrid Buffer; // the board copied in Play mode, for Paste
    TColor PaintColor = clWhite;
    bool ColoredAreas = false;

    // --- the drawing state ---
    int Left = 0;
    int Top = 0;
    int Scale = 1;
    TCanvas* Canvas = nullptr;
    TRectField Board;
    TRectField AlphabetBar;

    TPuzzle();

    // --- model, geometry, alphabet and drawing (engine/Model.cpp) ---
    void SetDimension(int n);
    void NewEmpty(int n);
    void SetPosition(int x, int y);
    void SetZoom(int s);
    void SetCanvas(TCanvas* canvas);
    int GetWidth() const { return CellSide(Scale) * Dim; }
    int GetHeight() const { return CellSide(Scale) * (Dim + 1); }
    bool Contains(int x, int y) const;
    void SetAlphabetSymbol(int i, char symbol) { Alphabet[std::size_t(i)] = symbol; }
    void ShowAlphabet();
    void BlankAlphabetBar(bool palette);
    void DrawFields() const;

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

    // The board's symbols: one cell, or all of them as a grid. Colours stay as they are.
    char BoardLetter(int row, int col) const { return Board.GetLetter(row, col); }
    void SetBoardLetter(int row, int col, char letter) { Board.SetLetter(row, col, letter); }
    TCharGrid BoardLetters() const;
    void SetBoardLetters(const TCharGrid& letters);

    // --- modes and grid transfers (engine/Modes.cpp) ---
    // The operations here that end by recomputing the candidate tints (SetMode, ResetToGivens,
    // PasteBoard, ShowStoredSolution) are all or nothing: when the tints' rule check raises,
    // the puzzle is put back as it was, the bar allows nothing, and the error goes on.
    void SetMode(int m);
    void ResetToGivens();
    void CopyBoard();
    void PasteBoard();
    void ShowStoredSolution();
    void StoreSolution();
    // The Edit/Play command's step through the modes: Play to NP-Edit, LM-Edit or Edit, by the
    // puzzle's conditions, forgetting the stored solution; NP-Edit to Edit, making the painted
    // areas the puzzle's; LM-Edit to Edit, making the marks its links; Edit to Play. False, and
    // nothing changed, when NP-Edit cannot be left because the painting breaks the area rule.
    bool EditPlayStep();

    // --- rules (engine/Rules.cpp) ---
    bool IsComplete() const;
    bool CheckRules(bool withLineMagic) const;
    bool CheckRowsColumns() const;
    bool CheckDiagonals() const;
    bool CheckAreas() const;
    bool CheckLineMagic() const;

    // --- board input (engine/Input.cpp) ---
    // A right click clears its cell before the tints are made; when they raise, the cell
    // stays cleared, as the user asked.
    void ClickAt(int x, int y, TMouseButton button);
    // When the rule check raises, the bar is drawn allowing nothing before the error goes on,
    // so that no tint of an earlier cell lets a symbol in that breaks a rule.
    void ShowCandidates();
    bool TrySymbol(int row, int col, char symbol);

    // --- Number Place areas (engine/Areas.cpp) ---
    void SetColoredAreas(bool value);
    void TintAreas();
    void MarkAreaBorders();
    bool CheckAreaPaint() const;
    void AreasFromPaint();

    // --- Line Magic links (engine/Links.cpp) ---
    void LinksFromMarks();
    void MarksFromLinks();
    void ClearMarks();
    void LinksFromBoard();

    // --- solver (engine/Solver.cpp, over engine/Propagator.h) ---
    // Constraint propagation only: single candidates and hidden singles, repeated until a whole
    // pass places nothing (true) or a contradiction shows (false). Placed symbols stay either
    // way. Sweep codes: 0 contradiction, 1 nothing placed, 2 something placed. Placing an
    // alphabet entry that is the space changes nothing and does not count as progress, so
    // Solve always ends.
    bool Solve(bool withLineMagic);
    int PropagateRowsColumns(bool withLineMagic);
    int PropagateDiagonals(bool withLineMagic);
    int PropagateAreas(bool withLineMagic);

    // --- random fill (engine/RandomFill.cpp), thinning (engine/Thinning.cpp) and generation
    // (engine/PatternRefill.cpp) ---
    // Both work on the one generator that every caller shares (engine/RandomNumbers.h).
    static void SeedFromClock();
    static int RandomBelow(int n);
    // A random arrangement that obeys every rule but line magic. When every attempt ends in a
    // dead end the board is put back as it was before the fill.
    void RandomFill();
    // Removes symbols in random order while the solver still completes the board.
    void ThinBoard();
    // New symbols from random fills in the positions of the filled cells, at most 101 fills.
    void GenerateFromPattern();

    // --- a record made ready to play (engine/Install.cpp) ---
    // Replaces the whole puzzle by the record, all or nothing, as opening its file does: the
    // givens on the board with their colours, areas with their borders, links with their
    // marks, Play mode, the area tints, then the board in play when `progress` is given (N rows
    // of N symbols), the buffer copy and the candidate tints. The drawing surface and the zoom
    // stay; the caller redraws.
    void Install(const TPuzzleRecord& record, const TCharGrid* progress = nullptr);

    // --- puzzle file (engine/FileFormat.cpp; the format itself in engine/FileFormat.h) ---
    void SaveToLines(TLineList& lines, bool withProgress) const;
    // All or nothing: either the whole puzzle is replaced and left in Play mode, or nothing
    // changes. A structural mismatch is reported in the result; a conversion or index error
    // leaves by exception, also with nothing changed, and carries the line it was met on.
    TLoadResult LoadFromLines(const TLineList& lines);
    // The Open command's reading: the file's lines into `lines`, then LoadFromLines. A
    // conversion or index error met on a line comes back as a rejection at that line with the
    // error's text, as a structural mismatch does; a file that cannot be read raises
    // FileOpenError.
    TLoadResult LoadFromFile(TLineList& lines, const std::string& path);

  private:
    void PaintAt(int x, int y, TColor color); // engine/Areas.cpp
    void ToggleEdgeAt(int x, int y);          // engine/Links.cpp
    void SetSymbolColors(TColor color);       // engine/Modes.cpp
    void SwitchMode(int m);                   // engine/Modes.cpp: SetMode's work
    // Every bar cell tinted as not allowed, and the bar drawn (engine/Input.cpp).
    void AllowNothing();
    // Runs an operation that ends by recomputing the candidate tints all or nothing (see the
    // modes above; engine/Input.cpp).
    void AllOrNothing(const std::function<void()>& operation);
};
