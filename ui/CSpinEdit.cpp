// The step-only spin box.
#include "ui/CSpinEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

TCSpinEdit::TCSpinEdit(QWidget* parent) : QSpinBox(parent) {
    lineEdit()->setReadOnly(true);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QSpinBox::keyPressEvent(event);
        break;
    default:
        event->ignore();
        break;
    }
}
