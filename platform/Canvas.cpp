// The canvas: the pixel rules of rectangles, lines, frames and text, over a backend.
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Puts the corners of a rectangle in order; false when it covers no pixel.
bool Ordered(int& x1, int& y1, int& x2, int& y2) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    // The far edges are exclusive, so equal coordinates on either axis leave nothing: x from 5 to
    // 5 is empty, 5 to 6 is one column.
    return x1 != x2 && y1 != y2;
}

} // namespace

void TCanvas::Ring(int x1, int y1, int x2, int y2, int width, TColor color) {
    // Caps the width at half the shorter side, rounded up, so no strip leaves the rectangle: 5
    // pixels across with a pen of 4 gives 3, and the two sides meet in the middle column.
    const int w = std::min({width, (x2 - x1 + 1) / 2, (y2 - y1 + 1) / 2});
    backend_->FillRect(x1, y1, x2, y1 + w, color);
    backend_->FillRect(x1, y2 - w, x2, y2, color);
    backend_->FillRect(x1, y1 + w, x1 + w, y2 - w, color);
    backend_->FillRect(x2 - w, y1 + w, x2, y2 - w, color);
}

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (!Ordered(x1, y1, x2, y2))
        return;
    const int w = std::max(Pen.Width, 1);
    // With a pen too wide for the rectangle these corners cross, a range the backend must treat as
    // empty; Ring then covers everything.
    backend_->FillRect(x1 + w, y1 + w, x2 - w, y2 - w, Brush.Color);
    Ring(x1, y1, x2, y2, w, Pen.Color);
}

void TCanvas::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    const int w = std::max(Pen.Width, 1);
    if (y == penY_ && x != penX_) {
        // The start pixel is drawn and the end pixel is not, in both directions: 4 to 10 fills
        // 4..9, and 10 to 4 fills 5..10. Extra pen width grows downwards.
        if (x > penX_)
            backend_->FillRect(penX_, y, x, y + w, Pen.Color);
        else
            backend_->FillRect(x + 1, y, penX_ + 1, y + w, Pen.Color);
    } else if (x == penX_ && y != penY_) {
        if (y > penY_)
            backend_->FillRect(x, penY_, x + w, y, Pen.Color);
        else
            backend_->FillRect(x, y + 1, x + w, penY_ + 1, Pen.Color);
    } else {
        // Any other direction: Bresenham's walk, stopping before the end point.
        const int dx = std::abs(x - penX_), sx = penX_ < x ? 1 : -1;
        const int dy = -std::abs(y - penY_), sy = penY_ < y ? 1 : -1;
        // dy is held negative, so err weighs both axes in one sum. From (0, 0) to (3, 1) it starts
        // at 2 and the walk fills (0, 0), (1, 0) and (2, 1).
        int err = dx + dy;
        int cx = penX_, cy = penY_;
        while (cx != x || cy != y) {
            backend_->FillRect(cx, cy, cx + w, cy + w, Pen.Color);
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                cx += sx;
            }
            if (e2 <= dx) {
                err += dx;
                cy += sy;
            }
        }
    }
    penX_ = x;
    penY_ = y;
}

void TCanvas::FrameRect(int x1, int y1, int x2, int y2) {
    if (!Ordered(x1, y1, x2, y2))
        return;
    Ring(x1, y1, x2, y2, 1, Brush.Color);
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    backend_->DrawText(x, y, text, Font, Brush.Color);
}
