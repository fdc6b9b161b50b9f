// The walkthrough pages: headings and step pictures in rows of two.
#include "render/WalkthroughPages.h"

#include "render/StepPicture.h"

#include <QPainter>

#include <algorithm>

namespace {

constexpr int kColumns = 2;

QString Heading(const TBookletPuzzle& entry, std::size_t index) {
    const QString puzzle = QString("Puzzle %1: ").arg(index + 1);
    if (!entry.Explained)
        return puzzle + "no walkthrough, as it has no level";
    if (entry.Walkthrough.empty())
        return puzzle + "singles alone solve it";
    return puzzle + "the steps beyond the singles";
}

} // namespace

std::vector<TWalkthroughItem> PlanWalkthroughs(const std::vector<TBookletPuzzle>& puzzles,
                                               const QRectF& content, double point,
                                               QPaintDevice* device) {
    const double gap = 24 * point;
    const double below = 4 * point; // between a board and its caption, a heading and its row
    const double column = (content.width() - (kColumns - 1) * gap) / kColumns;
    std::vector<TWalkthroughItem> items;
    int page = 0;
    double y = content.top();
    auto fits = [&](double height) { return y == content.top() || y + height <= content.bottom(); };

    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        const std::vector<TStepBoard>& steps = puzzles[p].Walkthrough;
        // The rows' captions, their heights and their boards' side.
        struct TRow {
            std::vector<TTextBlock> Captions;
            double Side = 0, Height = 0;
        };
        TWalkthroughItem heading;
        heading.Puzzle = p;
        heading.Text = FitText(Heading(puzzles[p], p), 11, 9, 2, true, content.width(), device);
        const double headingHeight = heading.Text.Height() + below;

        std::vector<TRow> rows;
        for (std::size_t s = 0; s < steps.size(); s += kColumns) {
            TRow& row = rows.emplace_back();
            double text = 0;
            for (std::size_t k = s; k < std::min(steps.size(), s + kColumns); ++k) {
                row.Captions.push_back(
                    FitText(StepCaption(steps[k]), 8.5, 7, 4, false, column, device));
                text = std::max(text, row.Captions.back().Height());
            }
            // The first row shares its page with the heading.
            const double room = content.height() - (rows.size() == 1 ? headingHeight : 0);
            row.Side = std::max(0.0, std::min(column, room - text - below));
            row.Height = row.Side + below + text;
        }
        if (!fits(headingHeight + (rows.empty() ? 0 : rows.front().Height))) {
            ++page;
            y = content.top();
        }
        heading.Page = page;
        heading.TextAt = QPointF(content.left(), y);
        items.push_back(heading);
        y += headingHeight;

        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r > 0 && !fits(rows[r].Height)) {
                ++page;
                y = content.top();
            }
            for (std::size_t k = 0; k < rows[r].Captions.size(); ++k) {
                TWalkthroughItem item;
                item.Page = page;
                item.Puzzle = p;
                item.Step = int(r * kColumns + k);
                const double left = content.left() + double(k) * (column + gap);
                item.Board =
                    QRectF(left + (column - rows[r].Side) / 2, y, rows[r].Side, rows[r].Side);
                item.TextAt = QPointF(left, y + rows[r].Side + below);
                item.Text = rows[r].Captions[k];
                items.push_back(item);
            }
            y += rows[r].Height + gap;
        }
        y += gap;
    }
    return items;
}

int WalkthroughPageCount(const std::vector<TWalkthroughItem>& items) {
    return items.empty() ? 0 : items.back().Page + 1;
}

void PaintWalkthroughItem(QPainter& painter, const std::vector<TBookletPuzzle>& puzzles,
                          const TWalkthroughItem& item) {
    const TBookletPuzzle& entry = puzzles[item.Puzzle];
    if (item.Step >= 0)
        PaintStepBoard(painter, entry.Puzzle, entry.Walkthrough[std::size_t(item.Step)],
                       item.Board);
    painter.setPen(Qt::black);
    item.Text.Draw(painter, item.TextAt);
}
