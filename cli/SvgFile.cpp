// The SVG files vtx writes, their texts kept as text.
#include "cli/SvgFile.h"

#include "platform/Errors.h"

#include <QBuffer>
#include <QPainter>
#include <QSvgGenerator>

namespace {

// The SVG with every character that XML 1.0 cannot hold, not even as a reference (the control
// characters but tab, line feed and carriage return), as its picture in Unicode's Control
// Pictures block: byte 1 becomes U+2401, shown as a small "SOH". The painter writes a text's
// characters as they come, and a control byte in the alphabet is drawn as text like any symbol.
// In UTF-8 every other character is a byte of 0x20 or more, so only the texts change.
QByteArray WithControlPictures(const QByteArray& svg) {
    QByteArray shown;
    shown.reserve(svg.size());
    for (const char c : svg) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            shown.append('\xE2');
            shown.append('\x90');
            shown.append(char(0x80 + byte));
        } else {
            shown.append(c);
        }
    }
    return shown;
}

} // namespace

QByteArray SvgPicture(const QSize& size, const std::function<void(QPainter&)>& paint,
                      const std::string& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(96);
    // The generator writes the title into the <title> element as it is: a name such as
    // "R&D.vtx" or "</title><script>" must reach it as text. Its control bytes show as the
    // messages show them (\x01).
    svg.setTitle(QString::fromStdString(PathText(title)).toHtmlEscaped());
    QPainter painter(&svg);
    paint(painter);
    painter.end();
    return WithControlPictures(bytes);
}
