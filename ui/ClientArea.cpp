// The main window's client area and its back buffer.
#include "ui/ClientArea.h"

#include <QMouseEvent>
#include <QPainter>

TClientArea::TClientArea(QWidget* parent)
    : QWidget(parent), backend_(buffer_, [this] { update(); }), Canvas(backend_) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

void TClientArea::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), buffer_, event->rect());
}

void TClientArea::FitBuffer() {
    if (buffer_.size() == size())
        return;
    QImage resized(size(), QImage::Format_RGB32);
    resized.fill(ToQColor(clDarkGrey));
    buffer_.swap(resized);
}

void TClientArea::resizeEvent(QResizeEvent*) {
    FitBuffer();
    // A hidden area may change size more than once while its window is being shown, and the
    // window draws everything when it is shown.
    if (isVisible())
        emit Resized();
}

void TClientArea::mousePressEvent(QMouseEvent* event) {
    TMouseButton button;
    switch (event->button()) {
    case Qt::LeftButton:
        button = TMouseButton::Left;
        break;
    case Qt::RightButton:
        button = TMouseButton::Right;
        break;
    case Qt::MiddleButton:
        button = TMouseButton::Middle;
        break;
    default:
        return;
    }
    const QPoint at = event->position().toPoint();
    emit MouseDown(button, at.x(), at.y());
}
