// The booklet's pages: layout, captions and the printed boards.
#include "render/Booklet.h"

#include "render/PrintBoard.h"
#include "tools/Summary.h"

#include <QBuffer>
#include <QFont>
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

QFont Font(double points, bool bold = false) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The rule of the puzzle in one sentence.
std::string RuleText(const TPuzzle& puzzle) {
    std::vector<std::string> units = {"row", "column"};
    if (puzzle.Diagonals)
        units.push_back("main diagonal");
    if (puzzle.NumberPlace)
        units.push_back("bordered area");
    std::string list;
    for (std::size_t i = 0; i < units.size(); ++i)
        list += (i == 0 ? "" : i + 1 == units.size() ? " and " : ", ") + units[i];
    std::string rule = "Every " + list + " holds each symbol once.";
    if (puzzle.LineMagic)
        rule += " Neighbours joined by a dot add up to " + std::to_string(puzzle.MagicSum) +
                "; no other neighbours do.";
    return rule;
}

std::string Caption(const TPuzzle& puzzle) {
    std::string caption =
        TypeName(puzzle) + " " + std::to_string(puzzle.Dim) + " x " + std::to_string(puzzle.Dim);
    if (puzzle.LineMagic)
        caption += ", magic sum " + std::to_string(puzzle.MagicSum);
    if (puzzle.Diagonals)
        caption += ", diagonals";
    return caption;
}

std::string SymbolsText(const TPuzzle& puzzle) {
    std::string text = "Symbols:";
    for (char s : puzzle.Alphabet)
        text += std::string(" ") + s;
    return text;
}

QString Text(const std::string& text) {
    return QString::fromLatin1(text.data(), int(text.size()));
}

class TBooklet {
  public:
    TBooklet(QPdfWriter& pdf, const TBookletOptions& options, int pages)
        : pdf_(pdf), painter_(&pdf), options_(options), pages_(pages) {
        page_ = QRectF(0, 0, pdf.width(), pdf.height());
    }

    void Puzzles(const std::vector<TBookletPuzzle>& puzzles) {
        int columns, rows;
        Grid(options_.PerPage, columns, rows);
        for (std::size_t i = 0; i < puzzles.size() && !Cancelled(); ++i) {
            const int slot = int(i) % options_.PerPage;
            if (slot == 0)
                StartPage();
            const QRectF box = Slot(slot, columns, rows);
            PuzzleSlot(puzzles[i].Puzzle, int(i) + 1, box);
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

    void Finish() { painter_.end(); }

    bool Cancelled() const { return options_.Cancel != nullptr && options_.Cancel->load(); }

  private:
    void StartPage() {
        if (page_number_ > 0)
            pdf_.newPage();
        ++page_number_;
        content_ = page_.adjusted(kMargin, kMargin, -kMargin, -kMargin - kFooter);
        if (page_number_ == 1 && !options_.Title.empty())
            Heading(QString::fromStdString(options_.Title));
        QString footer = QString("page %1 of %2").arg(page_number_).arg(pages_);
        if (!options_.Title.empty())
            footer = QString::fromStdString(options_.Title) + QString("  \u00B7  ") + footer;
        painter_.setFont(Font(8));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(kMargin, page_.height() - kMargin - kFooter / 2,
                                 page_.width() - 2 * kMargin, kFooter),
                          Qt::AlignHCenter | Qt::AlignTop, footer);
    }

    // A heading atop the content, which then starts below it.
    void Heading(const QString& text) {
        painter_.setFont(Font(18, true));
        painter_.setPen(Qt::black);
        painter_.drawText(QRectF(content_.left(), content_.top(), content_.width(), kTitleBand),
                          Qt::AlignLeft | Qt::AlignTop, text);
        content_.setTop(content_.top() + kTitleBand);
    }

    QRectF Slot(int slot, int columns, int rows) const {
        const double width = (content_.width() - (columns - 1) * kGap) / columns;
        const double height = (content_.height() - (rows - 1) * kGap) / rows;
        const int column = slot % columns;
        const int row = slot / columns;
        return QRectF(content_.left() + column * (width + kGap),
                      content_.top() + row * (height + kGap), width, height);
    }

    void PuzzleSlot(const TPuzzle& puzzle, int number, const QRectF& slot) {
        const double captionHeight = 16 * kPoint;
        const double ruleHeight = 24 * kPoint;
        const double symbolsHeight = 16 * kPoint;
        const double side =
            std::min(slot.width(), slot.height() - captionHeight - ruleHeight - symbolsHeight);
        const double left = slot.left() + (slot.width() - side) / 2;
        double y = slot.top();

        painter_.setPen(Qt::black);
        painter_.setFont(Font(11, true));
        const QString numberText = QString::number(number) + ".  ";
        painter_.drawText(QRectF(left, y, side, captionHeight), Qt::AlignLeft | Qt::AlignTop,
                          numberText);
        const double indent = painter_.fontMetrics().horizontalAdvance(numberText);
        painter_.setFont(Font(10));
        painter_.drawText(QRectF(left + indent, y + 0.5 * kPoint, side - indent, captionHeight),
                          Qt::AlignLeft | Qt::AlignTop, Text(Caption(puzzle)));
        y += captionHeight;
        painter_.setFont(Font(8));
        painter_.drawText(QRectF(left, y, side, ruleHeight),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Text(RuleText(puzzle)));
        y += ruleHeight;
        PaintPrintedBoard(painter_, puzzle, puzzle.Givens, QRectF(left, y, side, side));
        y += side + 4 * kPoint;
        painter_.setPen(Qt::black);
        painter_.setFont(Font(8));
        painter_.drawText(QRectF(left, y, side, symbolsHeight), Qt::AlignLeft | Qt::AlignTop,
                          Text(SymbolsText(puzzle)));
    }

    void SolutionSlot(const TBookletPuzzle& entry, int number, const QRectF& slot) {
        const double captionHeight = 12 * kPoint;
        const double side = std::min(slot.width(), slot.height() - captionHeight);
        painter_.setPen(Qt::black);
        painter_.setFont(Font(8, true));
        painter_.drawText(QRectF(slot.left(), slot.top(), slot.width(), captionHeight),
                          Qt::AlignLeft | Qt::AlignTop, QString::number(number));
        const QRectF box(slot.left(), slot.top() + captionHeight, side, side);
        if (entry.Solution.empty()) {
            painter_.setFont(Font(8));
            painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              "no unique solution");
            return;
        }
        PaintPrintedBoard(painter_, entry.Puzzle, entry.Solution, box);
    }

    QPdfWriter& pdf_;
    QPainter painter_;
    const TBookletOptions& options_;
    int pages_;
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

    TBooklet booklet(pdf, options, BookletPages(int(puzzles.size()), options));
    booklet.Puzzles(puzzles);
    if (options.Solutions)
        booklet.Solutions(puzzles);
    booklet.Finish();
    return booklet.Cancelled() ? QByteArray() : bytes;
}
