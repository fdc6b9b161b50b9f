// The frame of a top-level window as the window system has it now.
#include "ui/WindowFrame.h"

#include <QWidget>
#include <QWindow>

QRect WindowFrame(const QWidget& window) {
    // QWidget::frameGeometry keeps the frame's widths it learnt at the window's last move or
    // resize, which may have come while the window manager was still framing the window (a
    // frame of no width, or its first one of 1 x 1 pixels); the window takes them anew from
    // the window system whenever the window manager announces them.
    if (const QWindow* handle = window.windowHandle(); handle != nullptr && window.isVisible())
        return handle->frameGeometry();
    return window.frameGeometry();
}
