// The SVG pictures vtx writes: every text of the picture and its title stay text.
#pragma once

#include <QByteArray>
#include <QSize>

#include <functional>
#include <string>

class QPainter;

// An SVG picture `size` pixels large, a pixel a 96th of an inch, that `paint` draws, titled with
// `title` (the name of the puzzle file it shows). Its texts and title reach the SVG as text:
// markup and '&' escaped, and every character that XML 1.0 cannot hold (the control bytes of an
// alphabet or a name) as its picture in Unicode's Control Pictures block.
QByteArray SvgPicture(const QSize& size, const std::function<void(QPainter&)>& paint,
                      const std::string& title);
