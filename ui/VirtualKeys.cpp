// Qt key events to the key codes the main window acts on.
#include "ui/VirtualKeys.h"

#include <QKeyEvent>

int VirtualKeyOf(const QKeyEvent& event) {
    const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
    switch (event.key()) {
    case Qt::Key_Plus:
        return keypad ? vkAdd : vkOemPlus;
    case Qt::Key_Equal:
        return vkOemPlus;
    case Qt::Key_Minus:
        return keypad ? vkSubtract : vkOemMinus;
    case Qt::Key_Underscore:
        return vkOemMinus;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return vkReturn;
    case Qt::Key_F2:
        return vkF2;
    default:
        return 0;
    }
}
