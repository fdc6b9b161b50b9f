// Line Magic links: marks to links and back, toggling a pair, links from a full board.
#include "engine/Puzzle.h"

#include "rules/Symbols.h"

void TPuzzle::LinksFromMarks() {
    for (int r = 0; r < Dim; ++r)
        for (int c = 0; c < Dim; ++c) {
            const TRectCell& cell = Board.Cells[r][c];
            Links[r][c] = LinkCode(cell.RightEdge, cell.BottomEdge);
        }
}

void TPuzzle::MarksFromLinks() {
    // Marks on the board's outline are never touched, and a mark that names no pair (right of
    // the last column, below the last row) is ignored.
    const int n = Dim;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const std::int32_t v = Links[r][c];
            if (c < n - 1) {
                const bool right = MarksRightPair(v);
                Board.Cells[r][c].RightEdge = right;
                Board.Cells[r][c + 1].LeftEdge = right;
            }
            if (r < n - 1) {
                const bool lower = MarksLowerPair(v);
                Board.Cells[r][c].BottomEdge = lower;
                Board.Cells[r + 1][c].TopEdge = lower;
            }
        }
}

void TPuzzle::ClearMarks() {
    for (auto& row : Board.Cells)
        for (TRectCell& cell : row) {
            cell.TopEdge = false;
            cell.RightEdge = false;
            cell.BottomEdge = false;
            cell.LeftEdge = false;
        }
}

void TPuzzle::LinksFromBoard() {
    // Derived whole before anything is stored, so a board that cannot be converted leaves the
    // links as they were.
    const int n = Dim;
    TIntGrid links(std::size_t(n), std::vector<std::int32_t>(std::size_t(n), 0));
    // The first symbol of a pair is converted before the second.
    auto sums = [&](char first, char second) {
        const std::int32_t a = SymbolValue(first);
        const std::int32_t b = SymbolValue(second);
        return std::int64_t(a) + b == MagicSum;
    };
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const bool right = c < n - 1 && sums(BoardLetter(r, c), BoardLetter(r, c + 1));
            const bool lower = r < n - 1 && sums(BoardLetter(r, c), BoardLetter(r + 1, c));
            links[r][c] = LinkCode(right, lower);
        }
    Links = std::move(links);
    MarksFromLinks();
}

void TPuzzle::ToggleEdgeAt(int x, int y) {
    const int n = Dim;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int side = Board.Cells[r][c].EdgeAt(x, y);
            if (side == sideNone)
                continue;
            // The board's outline names no pair.
            if ((side == sideLeft && c == 0) || (side == sideRight && c == n - 1) ||
                (side == sideTop && r == 0) || (side == sideBottom && r == n - 1))
                return;
            const bool mark = !Board.Cells[r][c].GetEdge(side);
            Board.Cells[r][c].SetEdge(side, mark);
            Board.DrawCell(r, c);
            switch (side) {
            case sideLeft:
                Board.Cells[r][c - 1].RightEdge = mark;
                Board.DrawCell(r, c - 1);
                break;
            case sideRight:
                Board.Cells[r][c + 1].LeftEdge = mark;
                Board.DrawCell(r, c + 1);
                break;
            case sideTop:
                Board.Cells[r - 1][c].BottomEdge = mark;
                Board.DrawCell(r - 1, c);
                break;
            default:
                Board.Cells[r + 1][c].TopEdge = mark;
                Board.DrawCell(r + 1, c);
                break;
            }
            return;
        }
}
