// The grids of a puzzle and the bounds of its board.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A board has N rows and N columns, N from 1 to 10; cells are numbered row * N + column.
constexpr int maxDim = 10;
constexpr int maxCells = maxDim * maxDim;

// N x N grids indexed [row][column], row 0 at the top.
using TCharGrid = std::vector<std::string>;
using TIntGrid = std::vector<std::vector<std::int32_t>>;

// Whether a grid has N rows of N entries.
template <typename TGrid> bool IsSquare(const TGrid& grid, int n) {
    if (int(grid.size()) != n)
        return false;
    for (const auto& row : grid)
        if (int(row.size()) != n)
            return false;
    return true;
}

// N rows of N spaces: an empty board.
inline TCharGrid EmptyGrid(int n) {
    return TCharGrid(std::size_t(n), std::string(std::size_t(n), ' '));
}

// The N x N cells of a board, row by row, as N rows.
inline TCharGrid GridFromCells(const std::string& cells, int n) {
    TCharGrid grid;
    grid.reserve(std::size_t(n));
    for (int r = 0; r < n; ++r)
        grid.emplace_back(cells, std::size_t(r) * std::size_t(n), std::size_t(n));
    return grid;
}
