// Colours, fonts and canvas text for the Qt canvas backends.
#include "render/QtPaint.h"

#include <QFontMetrics>
#include <QPainter>

// Converts canvas colours and fonts to their Qt forms and draws canvas texts with them;
// PaintCanvasText measures and draws with the same font, so the background fits the text.
QColor ToQColor(TColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

TColor FromQColor(const QColor& color) {
    return ColorFromRgb(std::uint8_t(color.red()), std::uint8_t(color.green()),
                        std::uint8_t(color.blue()));
}

QFont ToQFont(const TFont& font) {
    QFont qfont(QString::fromStdString(font.Name));
    // A size in pixels keeps the text independent of the paint device's resolution.
    qfont.setPixelSize(PointsToPixels(font.Size));
    return qfont;
}

void PaintCanvasText(QPainter& painter, int x, int y, const std::string& text, const TFont& font,
                     TColor background) {
    const QFont qfont = ToQFont(font);
    const QString qtext = QString::fromLatin1(text.data(), int(text.size()));
    const QFontMetrics metrics(qfont);
    painter.fillRect(x, y, metrics.horizontalAdvance(qtext), metrics.height(),
                     ToQColor(background));
    painter.setFont(qfont);
    painter.setPen(ToQColor(font.Color));
    // drawText takes the baseline, while y is the top of the line.
    painter.drawText(x, y + metrics.ascent(), qtext);
}
