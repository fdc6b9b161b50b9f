// Random connected areas: blocks reshaped by many swaps of cells between neighbouring areas.
#include "search/internal/RandomAreas.h"

namespace Search {
namespace {

// The block height of the most square blocks of N cells; 1 when N is prime.
int BlockHeight(int n) {
    int h = 1;
    for (int d = 1; d * d <= n; ++d)
        if (n % d == 0)
            h = d;
    return h;
}

struct TLayout {
    int n;
    TAreaMap area;
    std::array<std::array<int, maxDim>, maxDim> cells; // the cells of each area

    int Neighbours(int cell, std::array<int, 4>& out) const {
        const int r = cell / n;
        const int c = cell % n;
        int count = 0;
        if (r > 0)
            out[std::size_t(count++)] = cell - n;
        if (c > 0)
            out[std::size_t(count++)] = cell - 1;
        if (c < n - 1)
            out[std::size_t(count++)] = cell + 1;
        if (r < n - 1)
            out[std::size_t(count++)] = cell + n;
        return count;
    }

    bool Touches(int cell, int a, int except) const {
        std::array<int, 4> next{};
        const int count = Neighbours(cell, next);
        for (int i = 0; i < count; ++i)
            if (next[std::size_t(i)] != except && area[std::size_t(next[std::size_t(i)])] == a)
                return true;
        return false;
    }

    // Whether the N cells of area a form one piece, grown from `from` through sides.
    bool Connected(int a, int from) const {
        TBits region;
        for (int i = 0; i < n; ++i)
            region.Set(cells[std::size_t(a)][std::size_t(i)]);
        TBits reached = TBits::Cell(from);
        for (;;) {
            const TBits grown =
                (reached | Shift(reached, n) | Shift(reached, -n) |
                 (Shift(reached, 1) & notFirstColumn) | (Shift(reached, -1) & notLastColumn)) &
                region;
            if (grown == reached)
                return reached == region;
            reached = grown;
        }
    }

    // The cells moved by `by` places, towards higher cells when positive.
    static TBits Shift(TBits bits, int by) {
        if (by > 0)
            return {bits.Low << by, (bits.High << by) | (bits.Low >> (64 - by))};
        by = -by;
        return {(bits.Low >> by) | (bits.High << (64 - by)), bits.High >> by};
    }

    TBits notFirstColumn;
    TBits notLastColumn;

    void Replace(int a, int from, int to) {
        for (int i = 0; i < n; ++i)
            if (cells[std::size_t(a)][std::size_t(i)] == from)
                cells[std::size_t(a)][std::size_t(i)] = to;
    }
};

} // namespace

TAreaMap RandomAreas(int n, TRandom& random) {
    TLayout layout{n, {}, {}, {}, {}};
    for (int cell = 0; cell < n * n; ++cell) {
        if (cell % n != 0)
            layout.notFirstColumn.Set(cell);
        if (cell % n != n - 1)
            layout.notLastColumn.Set(cell);
    }
    const int h = BlockHeight(n);
    const int w = n / h;
    std::array<int, maxDim> sizes{};
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int a = (r / h) * (n / w) + c / w;
            layout.area[std::size_t(r) * std::size_t(n) + std::size_t(c)] = std::uint8_t(a);
            layout.cells[std::size_t(a)][std::size_t(sizes[std::size_t(a)]++)] = r * n + c;
        }
    if (n < 2)
        return layout.area;

    // A move: cell a joins the area B of a neighbour, and a cell b of B that touches a's old
    // area A (not only through a) joins A. Both areas keep N cells; the move stands only when
    // both stay connected.
    const int cells = n * n;
    const int attempts = 30 * cells;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        const int a = int(random.Below(std::uint32_t(cells)));
        std::array<int, 4> next{};
        const int count = layout.Neighbours(a, next);
        const int x = next[std::size_t(random.Below(std::uint32_t(count)))];
        const int areaA = layout.area[std::size_t(a)];
        const int areaB = layout.area[std::size_t(x)];
        if (areaA == areaB)
            continue;
        std::array<int, maxDim> choices{};
        int choiceCount = 0;
        for (int i = 0; i < n; ++i) {
            const int b = layout.cells[std::size_t(areaB)][std::size_t(i)];
            if (layout.Touches(b, areaA, a))
                choices[std::size_t(choiceCount++)] = b;
        }
        if (choiceCount == 0)
            continue;
        const int b = choices[std::size_t(random.Below(std::uint32_t(choiceCount)))];
        layout.Replace(areaA, a, b);
        layout.Replace(areaB, b, a);
        if (layout.Connected(areaB, a) && layout.Connected(areaA, b)) {
            layout.area[std::size_t(a)] = std::uint8_t(areaB);
            layout.area[std::size_t(b)] = std::uint8_t(areaA);
        } else {
            layout.Replace(areaA, b, a);
            layout.Replace(areaB, a, b);
        }
    }
    return layout.area;
}

} // namespace Search
