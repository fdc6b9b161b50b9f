// Wrapped texts for the booklet and the step pictures.
#include "render/TextBlock.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>

QFont PrintFont(double points, bool bold) {
    QFont font("Arial");
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

TTextBlock::TTextBlock(const QString& text, const QFont& font, double width, QPaintDevice* device)
    : layout_(std::make_shared<QTextLayout>(text, font, device)), font_(font) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_->setTextOption(option);
    layout_->beginLayout();
    for (QTextLine line = layout_->createLine(); line.isValid(); line = layout_->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height_));
        height_ += line.height();
        ++lines_;
    }
    layout_->endLayout();
}

double TTextBlock::Width() const {
    double widest = 0;
    for (int i = 0; layout_ && i < layout_->lineCount(); ++i)
        widest = std::max(widest, layout_->lineAt(i).naturalTextWidth());
    return widest;
}

void TTextBlock::Draw(QPainter& painter, const QPointF& topLeft) const {
    if (layout_)
        layout_->draw(&painter, topLeft);
}

void TTextBlock::DrawLines(QPainter& painter, const QPointF& topLeft) const {
    if (!layout_)
        return;
    painter.setFont(font_);
    for (int i = 0; i < layout_->lineCount(); ++i) {
        const QTextLine line = layout_->lineAt(i);
        const QString text = layout_->text().mid(line.textStart(), line.textLength());
        painter.drawText(topLeft + line.position() + QPointF(0, line.ascent()), text);
    }
}

TTextBlock FitText(const QString& text, double points, double fewest, int lines, bool bold,
                   double width, QPaintDevice* device) {
    for (double size = points;; size -= 0.5) {
        TTextBlock block(text, PrintFont(size, bold), width, device);
        if (block.Lines() <= lines || size - 0.5 < fewest)
            return block;
    }
}
