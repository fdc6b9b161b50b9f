// TCandidateIndex: the fast candidate test behind the solver and the fill.
#pragma once

#include "engine/Puzzle.h"
#include "rules/Units.h"

#include <array>
#include <cstdint>

// Answers the solver's and the fill's candidate test quickly: which alphabet entries would
// pass CheckRules (withLineMagic) standing in an empty board cell, with everything else on the
// board as it is. The answer, and the conversion error where the full check would raise one,
// are the full check's, trial for trial:
//
// - Rows, columns, diagonals and areas: a trial can only add conflicts that involve its own
//   cell, so it passes exactly when the board has no conflict yet and the entry is not in use
//   in any unit of the cell. Symbol counts per unit, kept in step with every change, give both
//   (the count of surplus symbols is the number of existing conflicts).
// - Line magic: a trial adds at most the four pairs around its cell to those judged. The full
//   check meets the first failing or raising pair in its order; that is the earlier of the
//   board's own first such pair (recomputed after a change) and the first among the new ones.
//
// Every change to the board during a fast operation goes through Set; after any other change,
// Rebuild. Cells are numbered row * N + col. Literal form: Literal::Candidate in
// tests/support/LiteralSolver.cpp, one full CheckRules per trial.
class TCandidateIndex {
  public:
    using TMask = std::uint32_t; // bit k stands for alphabet entry k
    TCandidateIndex(TPuzzle& puzzle, bool withLineMagic);

    // Reads the whole board again.
    void Rebuild();
    // Sets the board letter of a cell and keeps the index in step.
    void Set(int cell, char letter);
    char Letter(int cell) const { return letters_[std::size_t(cell)]; }
    // The number of cells that hold the space.
    int EmptyCells() const { return empty_; }
    char Entry(int k) const { return alphabet_[std::size_t(k)]; }
    // The alphabet entries equal to the symbol.
    TMask EntriesOf(char symbol) const { return entryBits_[std::uint8_t(symbol)]; }

    // Rows, columns, diagonals and areas with their cells.
    const TUnitTable& Units() const { return table_; }

    // The entries that pass the full check in the empty cell, tried in the order k = 0 to
    // N-1; raises the conversion error of the first trial that would raise it. Remembered per
    // cell until the board changes.
    TMask Candidates(int cell) {
        const std::size_t i = std::size_t(cell);
        if (stamps_[i] != stamp_) {
            masks_[i] = Compute(cell);
            stamps_[i] = stamp_;
        }
        return masks_[i];
    }

  private:
    // A line-magic pair's verdict: at position `pos` in the checker's order, failing or
    // raising for `symbol`; pos is `none` when nothing is wrong.
    struct TPairEvent {
        int pos;
        bool raises;
        char symbol;
    };
    static constexpr int none = 1 << 30;

    // The symbol counts of each unit of the table.
    struct TUnit {
        bool area = false;
        TMask used = 0; // entries whose symbol stands in the unit and could conflict there
        std::array<std::uint8_t, 256> count{};
    };

    TMask Compute(int cell);
    // Forgets every remembered answer.
    void Changed();
    void Add(int cell, char letter);
    void Remove(int cell, char letter);
    bool Counts(const TUnit& unit, char letter) const;
    TPairEvent JudgePair(int pos, char first, char second, bool marked) const;
    TPairEvent BoardEvent();
    // Whether alphabet entry `symbol` passes the line-magic rule in the empty cell.
    bool PassesLineMagic(int cell, char symbol);

    TPuzzle& puzzle_;
    int n_ = 0;
    TMask full_ = 0;
    std::string alphabet_;
    std::array<TMask, 256> entryBits_{};

    TUnitTable table_;
    std::array<TUnit, TUnitTable::maxUnits> units_;
    int conflicts_ = 0;

    std::array<char, maxCells> letters_{};
    int empty_ = 0;
    std::array<TMask, maxCells> masks_{};
    std::array<std::uint32_t, maxCells> stamps_{}; // a mask is current when its stamp is stamp_
    std::uint32_t stamp_ = 1;

    bool lineMagic_ = false;
    std::array<std::uint8_t, maxCells> marks_{}; // the cell's link code (rules/LinkCodes.h)
    std::int64_t magicSum_ = 0;
    bool boardEventValid_ = false;
    TPairEvent boardEvent_{none, false, ' '};
};
