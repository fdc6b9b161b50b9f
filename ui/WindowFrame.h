// The frame of a top-level window as the window system has it now.
#pragma once

#include <QRect>

class QWidget;

// The window's place and size with the frame the window manager put around it, in screen
// pixels; before the window is shown, the place and size asked for.
QRect WindowFrame(const QWidget& window);
