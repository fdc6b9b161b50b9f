// Texts laid out for print: wrapped to a width, shrunk within bounds, never cut.
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextLayout;

// Arial at a size in points, bold or not: the one face of everything vtx prints.
QFont PrintFont(double points, bool bold = false);

// A text laid out in lines no wider than a width: wrapped between words, and inside a word only
// when the word alone is wider than a line. Nothing is ever cut.
class TTextBlock {
  public:
    TTextBlock() = default;
    TTextBlock(const QString& text, const QFont& font, double width, QPaintDevice* device);

    double Height() const { return height_; }
    int Lines() const { return lines_; }
    // The width of the widest line.
    double Width() const;
    // Draws the laid-out glyphs with the block's top left corner at the point.
    void Draw(QPainter& painter, const QPointF& topLeft) const;
    // Draws each line as a text of its own, where a format keeps texts as texts (an SVG's
    // <text> elements, which the glyphs of a layout do not become).
    void DrawLines(QPainter& painter, const QPointF& topLeft) const;

  private:
    std::shared_ptr<QTextLayout> layout_;
    QFont font_;
    double height_ = 0;
    int lines_ = 0;
};

// The text at the largest size, from `points` down to `fewest` in half points, that takes at
// most `lines` lines of the width; at the smallest size it takes the lines it needs.
TTextBlock FitText(const QString& text, double points, double fewest, int lines, bool bold,
                   double width, QPaintDevice* device);
