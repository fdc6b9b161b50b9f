// What every Qt canvas backend shares: colours in Qt's form and the drawing of a canvas text.
#pragma once

#include "platform/Canvas.h"

#include <QColor>
#include <QFont>

#include <string>

class QPainter;

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// The Qt font of a canvas font: its face, sized in pixels as on a 96 dpi screen.
QFont ToQFont(const TFont& font);

// Draws `text` with its top left corner at (x, y) on an opaque background as wide as the text
// and as high as the font's line, as the canvas's text output asks. The text is 8-bit: one byte,
// one character.
void PaintCanvasText(QPainter& painter, int x, int y, const std::string& text, const TFont& font,
                     TColor background);
