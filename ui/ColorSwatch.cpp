// The colour swatch of the Settings dialog.
#include "ui/ColorSwatch.h"

#include "render/QtCanvasBackend.h"

#include <QMouseEvent>

TColorSwatch::TColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(3);
    setAutoFillBackground(true);
    SetColor(clWhite);
}

void TColorSwatch::SetColor(TColor color) {
    color_ = color;
    QPalette face = palette();
    face.setColor(QPalette::Window, ToQColor(color));
    setPalette(face);
}

void TColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit Clicked();
}
