// The canvas backend that paints vectors on a QPainter, each colour's pixels as one path.
#include "render/PainterBackend.h"

#include "render/QtPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <tuple>

namespace {

// An empty text counts as blank too, since all_of holds on an empty range; DrawText then records
// the background alone.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' '; });
}

// addRegion adds the region's rectangles one by one; simplified() merges them into a single
// outline without inner edges.
QPainterPath PathOf(const QRegion& region) {
    QPainterPath path;
    path.addRegion(region);
    return path.simplified();
}

} // namespace

// Keeps the colour regions disjoint: a pixel belongs to the last colour that filled it. Black over
// columns 2 to 4 of a white bar adds them to black's region and cuts them from white's, so Finish
// may paint the colours in any order.
void TPainterBackend::Fill(const QRect& rect, TColor color) {
    if (rect.isEmpty())
        return;
    bool known = false;
    for (auto& [c, region] : colors_) {
        if (c == color) {
            region += rect;
            known = true;
        } else if (region.intersects(rect)) {
            region -= rect;
        }
    }
    // Appended only after the loop, as growing the vector inside it would invalidate the
    // iteration.
    if (!known)
        colors_.emplace_back(color, QRegion(rect));
    for (TText& text : texts_)
        if (text.Ink.intersects(rect))
            text.PaintedOver += text.Ink & rect;
}

void TPainterBackend::FillRect(int x1, int y1, int x2, int y2, TColor color) {
    if (x1 >= x2 || y1 >= y2)
        return;
    Fill(QRect(x1, y1, x2 - x1, y2 - y1), color);
}

void TPainterBackend::DrawText(int x, int y, const std::string& text, const TFont& font,
                               TColor background) {
    // The background as the canvas text has it: as wide as the text, as high as the line.
    const QString qtext = QString::fromLatin1(text.data(), int(text.size()));
    const QFontMetrics metrics(ToQFont(font));
    const QRect box(x, y, metrics.horizontalAdvance(qtext), metrics.height());
    // Must come before the text is recorded, or its own background would count as painted over it.
    Fill(box, background);
    if (IsBlank(text))
        return;
    TText recorded;
    recorded.X = x;
    recorded.Y = y;
    recorded.Text = text;
    recorded.Font = font;
    // Glyphs can reach beyond the box. boundingRect is measured from the baseline, hence the shift
    // by the ascent.
    recorded.Ink = box.united(metrics.boundingRect(qtext).translated(x, y + metrics.ascent()));
    texts_.push_back(std::move(recorded));
}

void TPainterBackend::Finish() {
    painter_->save();
    painter_->setPen(Qt::NoPen);
    for (const auto& [color, region] : colors_)
        if (!region.isEmpty()) {
            painter_->setBrush(ToQColor(color));
            painter_->drawPath(PathOf(region));
        }
    // Texts that share no pixel may go in any order: those of one font and colour together,
    // so that the painter's state changes seldom.
    auto apart = [this] {
        for (std::size_t i = 0; i < texts_.size(); ++i)
            for (std::size_t j = i + 1; j < texts_.size(); ++j)
                if (texts_[i].Ink.intersects(texts_[j].Ink))
                    return false;
        return true;
    };
    // Overlapping texts keep their recorded order, because the later one has to cover the earlier.
    if (apart())
        std::stable_sort(texts_.begin(), texts_.end(), [](const TText& a, const TText& b) {
            return std::tie(a.Font.Name, a.Font.Size, a.Font.Color) <
                   std::tie(b.Font.Name, b.Font.Size, b.Font.Color);
        });
    const TText* previous = nullptr;
    for (const TText& text : texts_) {
        const QFont qfont = ToQFont(text.Font);
        // The pen and font carry over from the previous text, unless repainting over that text has
        // set the pen to NoPen.
        if (previous == nullptr || previous->Font.Name != text.Font.Name ||
            previous->Font.Size != text.Font.Size || previous->Font.Color != text.Font.Color ||
            !previous->PaintedOver.isEmpty()) {
            painter_->setFont(qfont);
            painter_->setPen(ToQColor(text.Font.Color));
        }
        previous = &text;
        painter_->drawText(text.X, text.Y + QFontMetrics(qfont).ascent(),
                           QString::fromLatin1(text.Text.data(), int(text.Text.size())));
        if (text.PaintedOver.isEmpty())
            continue;
        painter_->setPen(Qt::NoPen);
        // Restores the final colours where later fills covered this text. It happens before the
        // next text is drawn, so a later text lying there stays visible.
        for (const auto& [color, region] : colors_) {
            const QRegion over = region & text.PaintedOver;
            if (!over.isEmpty()) {
                painter_->setBrush(ToQColor(color));
                painter_->drawPath(PathOf(over));
            }
        }
    }
    painter_->restore();
    colors_.clear();
    texts_.clear();
}
