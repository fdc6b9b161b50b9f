// Boards for paper, drawn through the shared canvas drawing on a vector painter.
#include "render/PrintBoard.h"

#include "render/PainterBackend.h"

#include <QPainter>

#include <array>
#include <map>
#include <set>

namespace {

// Shades for areas: light enough for black symbols, apart enough to tell on grey paper.
constexpr std::array<TColor, 5> kShades = {0xFFFFFF, 0xDDDDDD, 0xEEEEEE, 0xCCCCCC, 0xF7F7F7};

// A shade for each area, the first that no neighbouring area has taken (areas in the order
// of their first cell).
std::map<char, TColor> AreaShades(const TPuzzle& puzzle) {
    const std::size_t n = std::size_t(puzzle.Dim);
    const TCharGrid& areas = puzzle.Areas;
    std::map<char, std::set<char>> neighbours;
    auto meet = [&neighbours](char a, char b) {
        if (a != b) {
            neighbours[a].insert(b);
            neighbours[b].insert(a);
        }
    };
    std::string order;
    for (std::size_t r = 0; r < n; ++r)
        for (std::size_t c = 0; c < n; ++c) {
            const char a = areas[r][c];
            if (order.find(a) == std::string::npos)
                order += a;
            if (c + 1 < n)
                meet(a, areas[r][c + 1]);
            if (r + 1 < n)
                meet(a, areas[r + 1][c]);
        }
    std::map<char, TColor> shades;
    for (char a : order) {
        std::size_t k = 0;
        auto taken = [&](std::size_t shade) {
            for (char b : neighbours[a])
                if (shades.count(b) != 0 && shades[b] == kShades[shade])
                    return true;
            return false;
        };
        while (k + 1 < kShades.size() && taken(k))
            ++k;
        shades[a] = kShades[k];
    }
    return shades;
}

} // namespace

void PaintPrintedBoard(QPainter& painter, const TPuzzle& puzzle, const TCharGrid& letters,
                       const QRectF& box) {
    // Drawn at zoom 10, 100 units a cell, and scaled into the box; the frame lies two units
    // outside the cells.
    constexpr int kZoom = 10;
    TPainterBackend backend(painter);
    TCanvas canvas(backend);
    TPuzzle paper = puzzle;
    paper.SetCanvas(&canvas);
    paper.SetZoom(kZoom);
    paper.SetPosition(0, 0);

    const int n = paper.Dim;
    const std::map<char, TColor> shades =
        paper.NumberPlace ? AreaShades(paper) : std::map<char, TColor>();
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const std::size_t row = std::size_t(r), col = std::size_t(c);
            const auto shade = shades.find(paper.Areas[row][col]);
            paper.Board.SetBaseColor(r, c, shade != shades.end() ? shade->second : clWhite);
            paper.Board.SetLetter(r, c, letters[row][col]);
            paper.Board.SetFontColor(r, c, paper.Givens[row][col] != ' ' ? clBlack : clGrey);
        }

    const double side = paper.Board.Width() + 4;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / side, box.height() / side);
    painter.translate(2, 2);
    paper.Board.Draw();

    if (paper.LineMagic) {
        const double d = CellSide(kZoom);
        const double radius = d * 0.09;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                const std::int32_t link = paper.Links[std::size_t(r)][std::size_t(c)];
                if (MarksRightPair(link) && c + 1 < n)
                    painter.drawEllipse(QPointF((c + 1) * d, (r + 0.5) * d), radius, radius);
                if (MarksLowerPair(link) && r + 1 < n)
                    painter.drawEllipse(QPointF((c + 0.5) * d, (r + 1) * d), radius, radius);
            }
    }
    painter.restore();
}
