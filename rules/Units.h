// The units of a puzzle whose symbols must be distinct: rows, columns, diagonals and areas.
#pragma once

#include "rules/Grid.h"
#include "rules/PuzzleRecord.h"

#include <array>
#include <cstdint>
#include <string>

// The cells of one unit, numbered row * N + column, in the order in which the rule check and
// the propagation solver visit them.
class TCellRange {
  public:
    TCellRange(const std::uint8_t* first, int size) : first_(first), size_(size) {}
    const std::uint8_t* begin() const { return first_; }
    const std::uint8_t* end() const { return first_ + size_; }
    int size() const { return size_; }
    int operator[](int i) const { return first_[i]; }

  private:
    const std::uint8_t* first_;
    int size_;
};

// Every unit of a puzzle, built once from its dimension, alphabet and conditions, in this
// order: rows 0 to N-1 (cells from column 0), columns 0 to N-1 (cells from row 0), then, when
// the diagonal condition is on, the main diagonal (cells (i, i)) and the anti-diagonal (cells
// (i, N-1-i)), then, when the area condition is on, one area per distinct alphabet symbol in
// the order of its first entry, its cells in row order. An area holds the cells whose `Areas`
// entry is its symbol; it may have any number of cells, none included, and a cell whose entry
// is no alphabet symbol is in no area. Alphabet entries that repeat a symbol name the same
// area.
//
// The propagation solver, the candidate index behind it and the complete search all take
// their units from this table.
class TUnitTable {
  public:
    enum class TKind : std::uint8_t { Row, Column, MainDiagonal, AntiDiagonal, Area };
    static constexpr int maxUnits = 2 * maxDim + 2 + maxDim;
    // A cell lies in its row, its column, at most both diagonals and at most one area.
    static constexpr int maxUnitsPerCell = 5;

    explicit TUnitTable(const TPuzzleRecord& puzzle);
    // `areas` is read only when `numberPlace` is set.
    TUnitTable(int dim, const std::string& alphabet, bool diagonals, bool numberPlace,
               const TCharGrid& areas);

    int Dim() const { return dim_; }
    int Count() const { return count_; }
    TKind Kind(int unit) const { return kinds_[std::size_t(unit)]; }
    // The alphabet symbol that names an area; the space for the other units.
    char Letter(int unit) const { return letters_[std::size_t(unit)]; }
    TCellRange Cells(int unit) const {
        return {cells_.data() + starts_[std::size_t(unit)], sizes_[std::size_t(unit)]};
    }

    // The units that hold a cell, in the table's order.
    TCellRange UnitsOf(int cell) const {
        return {cellUnits_[std::size_t(cell)].data(), cellUnitCounts_[std::size_t(cell)]};
    }

    // The first diagonal unit, or -1 when the diagonal condition is off.
    int FirstDiagonal() const { return firstDiagonal_; }
    // The first area unit and the number of areas; no areas when the condition is off.
    int FirstArea() const { return firstArea_; }
    int AreaCount() const { return count_ - firstArea_; }
    // The area unit named by alphabet entry a, or -1 when the area condition is off.
    int AreaOfEntry(int a) const { return areaOfEntry_[std::size_t(a)]; }

    // The number by which a player names an area, 1 to AreaCount(): the areas counted in
    // reading order of their first cell (top left first), whatever symbols mark them in the
    // file; areas without cells come last, in the table's order.
    int AreaLabel(int unit) const { return areaLabels_[std::size_t(unit)]; }
    // The area whose label is `label`, or -1.
    int AreaLabelled(int label) const;
    // Whether the areas are rectangular blocks, all of one shape, that tile the board: a
    // player calls them boxes.
    bool Boxes() const { return boxes_; }

  private:
    void Add(TKind kind, char letter);
    void AddCell(int cell);
    void LabelAreas();

    int dim_ = 0;
    int count_ = 0;
    int firstDiagonal_ = -1;
    int firstArea_ = 0;
    std::array<TKind, maxUnits> kinds_{};
    std::array<char, maxUnits> letters_{};
    std::array<int, maxUnits> starts_{};
    std::array<int, maxUnits> sizes_{};
    std::array<std::uint8_t, maxCells * maxUnitsPerCell> cells_{};
    int cellsUsed_ = 0;
    std::array<std::array<std::uint8_t, maxUnitsPerCell>, maxCells> cellUnits_{};
    std::array<int, maxCells> cellUnitCounts_{};
    std::array<int, maxDim> areaOfEntry_{};
    std::array<int, maxUnits> areaLabels_{};
    bool boxes_ = false;
};

// A unit as players name it: "row 3", "column 2", "the main diagonal", "the anti-diagonal",
// "box 4" for rectangular blocks and "area 7" for other areas, numbered by AreaLabel.
std::string UnitName(const TUnitTable& units, int unit);
