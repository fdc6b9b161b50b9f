// The dialog window without a modal loop, and the control font.
#include "ui/DialogForm.h"

#include "ui/Guard.h"
#include "ui/Unit1.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>

QFont ControlFont() {
    // Liberation Sans comes with the program's packages and is about as wide as the classic
    // face, so the texts fit the controls as laid out.
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

TDialogForm::TDialogForm(const char* caption, int clientWidth, int clientHeight)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(caption);
    setFont(ControlFont());
    setFixedSize(clientWidth, clientHeight);
}

void TDialogForm::FormClose() {
    if (MainForm == nullptr)
        return;
    MainForm->setEnabled(true);
    MainForm->activateWindow();
}

void TDialogForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // shown again by the window system, not opened
    // Kept above the main window, though not its child: a disabled main window would
    // disable its children too.
    if (MainForm != nullptr && windowHandle() != nullptr)
        windowHandle()->setTransientParent(MainForm->windowHandle());
    Guarded([this] { FormActivate(); });
}

void TDialogForm::closeEvent(QCloseEvent* event) {
    Guarded([this] { FormClose(); });
    event->accept();
}
