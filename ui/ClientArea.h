// TClientArea: the main window's drawing surface.
#pragma once

#include "platform/Canvas.h"
#include "platform/Mouse.h"
#include "render/QtCanvasBackend.h"

#include <QImage>
#include <QWidget>

// The main window's client area. The puzzle draws through Canvas into a back buffer at any
// time; painting only copies the buffer to the screen.
class TClientArea : public QWidget {
    Q_OBJECT

    // Declared first: the canvas below draws through them.
    QImage buffer_;
    TQtCanvasBackend backend_;

  public:
    explicit TClientArea(QWidget* parent = nullptr);

    TCanvas Canvas;

    const QImage& BackBuffer() const { return buffer_; }
    // Gives the back buffer the area's size; a new buffer starts dark grey.
    void FitBuffer();

  signals:
    // A button pressed in the area, with the point in client pixels.
    void MouseDown(TMouseButton button, int x, int y);
    // The visible area (and its back buffer) took a new size.
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
