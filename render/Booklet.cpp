// The booklet's pages: layout, captions and the printed boards.
#include "render/Booklet.h"

#include "render/PrintBoard.h"
#include "render/TextBlock.h"
#include "render/WalkthroughPages.h"
#include "tools/Summary.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// Page units: a tenth of a point.
constexpr int kResolution = 720;
constexpr double kPoint = 10;
constexpr double kMargin = 40 * kPoint;
constexpr double kFooter = 20 * kPoint;
constexpr double kTitleBand = 34 * kPoint;
constexpr double kGap = 24 * kPoint;
constexpr int kSolutionColumns = 4;
constexpr int kSolutionRows = 5;

// Columns and rows of puzzles on a page.
void Grid(int perPage, int& columns, int& rows) {
    columns = perPage >= 4 ? 2 : 1;
    rows = perPage / columns;
}

std::string Caption(const TPuzzle& puzzle, const std::string& level) {
    std::string caption =
        TypeName(puzzle) + " " + std::to_string(puzzle.Dim) + " x " + std::to_string(puzzle.Dim);
    if (puzzle.LineMagic)
        caption += ", magic sum " + std::to_string(puzzle.MagicSum);
    if (puzzle.Diagonals)
        caption += ", diagonals";
    if (!level.empty())
        caption += ", " + level;
    return caption;
}

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), int(text.size()));
}

class TBooklet {
  public:
    TBooklet(QPdfWriter& pdf, const TBookletOptions& options,
             const std::vector<TBookletPuzzle>& puzzles)
        : pdf_(pdf), painter_(&pdf), options_(options) {
        page_ = QRectF(0, 0, pdf.width(), pdf.height());
        // Laid out above the tallest footer the numbers can give, before they are known.
        if (options.Walkthrough)
            walkthrough_ =
                PlanWalkthroughs(puzzles, ContentAbove(Footer(9999, 9999)), kPoint, &pdf_);
        pages_ = BookletPages(int(puzzles.size()), options) + WalkthroughPageCount(walkthrough_);
    }

    void Puzzles(const std::vector<TBookletPuzzle>& puzzles) {
        int columns, rows;
        Grid(options_.PerPage, columns, rows);
        for (std::size_t i = 0; i < puzzles.size() && !Cancelled(); ++i) {
            const int slot = int(i) % options_.PerPage;
            if (slot == 0)
                StartPage();
            const QRectF box = Slot(slot, columns, rows);
            PuzzleSlot(puzzles[i], int(i) + 1, box);
        }
    }

    void Solutions(const std::vector<TBookletPuzzle>& puzzles) {
        const int perPage = kSolutionColumns * kSolutionRows;
        for (std::size_t i = 0; i < puzzles.size() && !Cancelled(); ++i) {
            const int slot = int(i) % perPage;
            if (slot == 0) {
                StartPage();
                if (i == 0)
                    Heading("Solutions");
            }
            const QRectF box = Slot(slot, kSolutionColumns, kSolutionRows);
            SolutionSlot(puzzles[i], int(i) + 1, box);
        }
    }

    void Walkthroughs(const std::vector<TBookletPuzzle>& puzzles) {
        int page = -1;
        for (const TWalkthroughItem& item : walkthrough_) {
            if (Cancelled())
                return;
            if (item.Page != page) {
                StartPage();
                page = item.Page;
            }
            PaintWalkthroughItem(painter_, puzzles, item);
        }
    }

    void Finish() { painter_.end(); }

    bool Cancelled() const { return options_.Cancel != nullptr && options_.Cancel->load(); }

  private:
    void StartPage() {
        if (page_number_ > 0)
            pdf_.newPage();
        ++page_number_;
        const TTextBlock footerBlock = Footer(page_number_, pages_);
        content_ = ContentAbove(footerBlock);
        painter_.setPen(Qt::black);
        footerBlock.Draw(painter_,
                         QPointF(kMargin + (page_.width() - 2 * kMargin - footerBlock.Width()) / 2,
                                 page_.height() - kMargin - footerBlock.Height()));
        if (page_number_ == 1 && !options_.Title.empty())
            Heading(QString::fromStdString(options_.Title));
    }

    TTextBlock Footer(int page, int pages) {
        QString footer = QString("page %1 of %2").arg(page).arg(pages);
        if (!options_.Title.empty())
            footer = QString::fromStdString(options_.Title) + QString("  \u00B7  ") + footer;
        return FitText(footer, 8, 6, 1, false, page_.width() - 2 * kMargin, &pdf_);
    }

    QRectF ContentAbove(const TTextBlock& footer) const {
        const double footerHeight = std::max(kFooter, footer.Height() + kFooter / 2);
        return page_.adjusted(kMargin, kMargin, -kMargin, -kMargin - footerHeight);
    }

    // A heading atop the content, which then starts below it: on two lines at most while the
    // text can shrink, then on as many as it takes.
    void Heading(const QString& text) {
        const TTextBlock block = FitText(text, 18, 11, 2, true, content_.width(), &pdf_);
        painter_.setPen(Qt::black);
        block.Draw(painter_, content_.topLeft());
        content_.setTop(content_.top() + std::max(kTitleBand, block.Height() + kTitleBand / 3));
    }

    QRectF Slot(int slot, int columns, int rows) const {
        const double width = (content_.width() - (columns - 1) * kGap) / columns;
        const double height = (content_.height() - (rows - 1) * kGap) / rows;
        const int column = slot % columns;
        const int row = slot / columns;
        return QRectF(content_.left() + column * (width + kGap),
                      content_.top() + row * (height + kGap), width, height);
    }

    // The number and caption, the rule, the board, the line of symbols and sum and the hint, one
    // under the other. The texts take the height they need at the board's width, and the board
    // the height that is left.
    void PuzzleSlot(const TBookletPuzzle& entry, int number, const QRectF& slot) {
        const TPuzzle& puzzle = entry.Puzzle;
        const QString numberText = QString::number(number) + ".  ";
        const QFont numberFont = PrintFont(11, true);
        const double indent = QFontMetricsF(numberFont, &pdf_).horizontalAdvance(numberText);
        const double gap = 4 * kPoint;
        TTextBlock caption, rule, symbols, sum, hint;
        double width = slot.width();
        double side = 0;
        // A narrower board narrows the texts, which may then need more lines; a few rounds
        // settle it.
        for (int round = 0; round < 4; ++round) {
            caption = FitText(Text(Caption(puzzle, entry.Level)), 10, 8.5, 1, false, width - indent,
                              &pdf_);
            rule = FitText(Text(RuleText(puzzle)), 8, 7, 2, false, width, &pdf_);
            sum = TTextBlock(SumText(puzzle), PrintFont(9, true), width, &pdf_);
            const double sumWidth = sum.Lines() > 0 ? sum.Width() + 2 * gap : 0;
            symbols = FitText(SymbolsText(puzzle), 8, 6.5, 1, false, width - sumWidth, &pdf_);
            if (!entry.Hint.empty())
                hint = FitText(Text(entry.Hint), 7, 6, 3, false, width, &pdf_);
            const double texts =
                std::max(caption.Height(), QFontMetricsF(numberFont, &pdf_).height()) + gap +
                rule.Height() + gap + gap + std::max(symbols.Height(), sum.Height()) +
                (hint.Lines() > 0 ? gap + hint.Height() : 0);
            side = std::max(0.0, std::min(slot.width(), slot.height() - texts));
            if (side >= width - kPoint || round == 3)
                break;
            width = side;
        }
        const double left = slot.left() + (slot.width() - side) / 2;
        const double textLeft = std::min(left, slot.right() - width);
        double y = slot.top();

        painter_.setPen(Qt::black);
        painter_.setFont(numberFont);
        painter_.drawText(QPointF(textLeft, y + QFontMetricsF(numberFont, &pdf_).ascent()),
                          numberText);
        caption.Draw(painter_, QPointF(textLeft + indent, y + 0.5 * kPoint));
        y += std::max(caption.Height(), QFontMetricsF(numberFont, &pdf_).height()) + gap;
        rule.Draw(painter_, QPointF(textLeft, y));
        y += rule.Height() + gap;
        PaintPrintedBoard(painter_, puzzle, puzzle.Givens, QRectF(left, y, side, side), Extras());
        y += side + gap;
        painter_.setPen(Qt::black);
        symbols.Draw(painter_, QPointF(textLeft, y));
        sum.Draw(painter_, QPointF(textLeft + width - sum.Width(), y));
        y += std::max(symbols.Height(), sum.Height()) + gap;
        hint.Draw(painter_, QPointF(textLeft, y));
    }

    TPrintedBoardExtras Extras() const {
        TPrintedBoardExtras extras;
        extras.Labels = options_.Labels;
        return extras;
    }

    void SolutionSlot(const TBookletPuzzle& entry, int number, const QRectF& slot) {
        const double captionHeight = 12 * kPoint;
        const double side = std::min(slot.width(), slot.height() - captionHeight);
        painter_.setPen(Qt::black);
        painter_.setFont(PrintFont(8, true));
        painter_.drawText(QRectF(slot.left(), slot.top(), slot.width(), captionHeight),
                          Qt::AlignLeft | Qt::AlignTop, QString::number(number));
        const QRectF box(slot.left(), slot.top() + captionHeight, side, side);
        if (entry.Solution.empty()) {
            painter_.setFont(PrintFont(8));
            painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              "no unique solution");
            return;
        }
        PaintPrintedBoard(painter_, entry.Puzzle, entry.Solution, box);
    }

    QPdfWriter& pdf_;
    QPainter painter_;
    const TBookletOptions& options_;
    std::vector<TWalkthroughItem> walkthrough_;
    int pages_ = 0;
    int page_number_ = 0;
    QRectF page_;
    QRectF content_;
};

} // namespace

int BookletPages(int puzzles, const TBookletOptions& options) {
    const int solutionsPerPage = kSolutionColumns * kSolutionRows;
    int pages = (puzzles + options.PerPage - 1) / options.PerPage;
    if (options.Solutions)
        pages += (puzzles + solutionsPerPage - 1) / solutionsPerPage;
    return pages;
}

QByteArray MakeBooklet(const std::vector<TBookletPuzzle>& puzzles, const TBookletOptions& options) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setCreator("vtx");
    pdf.setTitle(QString::fromStdString(options.Title));
    pdf.setResolution(kResolution);
    pdf.setPageSize(QPageSize(options.Paper));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));

    TBooklet booklet(pdf, options, puzzles);
    booklet.Puzzles(puzzles);
    if (options.Solutions)
        booklet.Solutions(puzzles);
    booklet.Walkthroughs(puzzles);
    booklet.Finish();
    return booklet.Cancelled() ? QByteArray() : bytes;
}
