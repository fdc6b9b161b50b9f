// The unit table: rows, columns, diagonals and areas with their cells, built once.
#include "rules/Units.h"

#include <algorithm>
#include <vector>

TUnitTable::TUnitTable(const TPuzzleRecord& puzzle)
    : TUnitTable(puzzle.Dim, puzzle.Alphabet, puzzle.Diagonals, puzzle.NumberPlace, puzzle.Areas) {}

TUnitTable::TUnitTable(int dim, const std::string& alphabet, bool diagonals, bool numberPlace,
                       const TCharGrid& areas)
    : dim_(dim) {
    const int n = dim;
    for (int r = 0; r < n; ++r) {
        Add(TKind::Row, ' ');
        for (int c = 0; c < n; ++c)
            AddCell(r * n + c);
    }
    for (int c = 0; c < n; ++c) {
        Add(TKind::Column, ' ');
        for (int r = 0; r < n; ++r)
            AddCell(r * n + c);
    }
    if (diagonals) {
        firstDiagonal_ = count_;
        Add(TKind::MainDiagonal, ' ');
        for (int i = 0; i < n; ++i)
            AddCell(i * n + i);
        Add(TKind::AntiDiagonal, ' ');
        for (int i = 0; i < n; ++i)
            AddCell(i * n + n - 1 - i);
    }
    firstArea_ = count_;
    areaOfEntry_.fill(-1);
    if (!numberPlace)
        return;
    for (int a = 0; a < n; ++a) {
        const char letter = alphabet[std::size_t(a)];
        for (int b = 0; b < a; ++b)
            if (alphabet[std::size_t(b)] == letter) {
                areaOfEntry_[std::size_t(a)] = areaOfEntry_[std::size_t(b)];
                break;
            }
        if (areaOfEntry_[std::size_t(a)] >= 0)
            continue;
        areaOfEntry_[std::size_t(a)] = count_;
        Add(TKind::Area, letter);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                if (areas[std::size_t(r)][std::size_t(c)] == letter)
                    AddCell(r * n + c);
    }
    LabelAreas();
}

void TUnitTable::LabelAreas() {
    const int n = dim_;
    std::vector<int> order;
    for (int u = firstArea_; u < count_; ++u)
        order.push_back(u);
    // An area's first cell is its smallest: the cells are added in reading order.
    auto first = [this](int u) { return sizes_[std::size_t(u)] > 0 ? int(Cells(u)[0]) : maxCells; };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return first(a) < first(b); });
    for (std::size_t i = 0; i < order.size(); ++i)
        areaLabels_[std::size_t(order[i])] = int(i) + 1;

    // Boxes: N areas, each the rectangle of R x C cells spanned by its first and last cell.
    boxes_ = AreaCount() == n && n > 0;
    int rows = 0, columns = 0;
    for (int u = firstArea_; u < count_ && boxes_; ++u) {
        const TCellRange cells = Cells(u);
        if (cells.size() != n) {
            boxes_ = false;
            break;
        }
        const int top = cells[0] / n, left = cells[0] % n;
        const int height = cells[n - 1] / n - top + 1, width = cells[n - 1] % n - left + 1;
        if (u == firstArea_) {
            rows = height;
            columns = width;
        }
        boxes_ = height == rows && width == columns && rows * columns == n && top % rows == 0 &&
                 left % columns == 0;
        for (int i = 0; i < n && boxes_; ++i)
            boxes_ = cells[i] == (top + i / columns) * n + left + i % columns;
    }
}

int TUnitTable::AreaLabelled(int label) const {
    for (int u = firstArea_; u < count_; ++u)
        if (areaLabels_[std::size_t(u)] == label)
            return u;
    return -1;
}

void TUnitTable::Add(TKind kind, char letter) {
    const std::size_t u = std::size_t(count_++);
    kinds_[u] = kind;
    letters_[u] = letter;
    starts_[u] = cellsUsed_;
    sizes_[u] = 0;
}

void TUnitTable::AddCell(int cell) {
    const int unit = count_ - 1;
    cells_[std::size_t(cellsUsed_++)] = std::uint8_t(cell);
    ++sizes_[std::size_t(unit)];
    int& held = cellUnitCounts_[std::size_t(cell)];
    cellUnits_[std::size_t(cell)][std::size_t(held++)] = std::uint8_t(unit);
}

std::string UnitName(const TUnitTable& units, int unit) {
    const int n = units.Dim();
    switch (units.Kind(unit)) {
    case TUnitTable::TKind::Row:
        return "row " + std::to_string(unit + 1);
    case TUnitTable::TKind::Column:
        return "column " + std::to_string(unit - n + 1);
    case TUnitTable::TKind::MainDiagonal:
        return "the main diagonal";
    case TUnitTable::TKind::AntiDiagonal:
        return "the anti-diagonal";
    case TUnitTable::TKind::Area:
        break;
    }
    return (units.Boxes() ? "box " : "area ") + std::to_string(units.AreaLabel(unit));
}
