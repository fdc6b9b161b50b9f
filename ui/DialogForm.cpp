// The dialog window without a modal loop, and the control font.
#include "ui/DialogForm.h"

#include "ui/Guard.h"
#include "ui/Unit1.h"
#include "ui/WindowFrame.h"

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

void TDialogForm::setVisible(bool visible) {
    // Until its first showing the dialog has no window, so no frame the window system could
    // have told of. A place given before the window is made counts as the frame's, and the
    // window manager puts the frame there; one given after it is made, while the frame is
    // still unknown, would count as the inside's and open the dialog off by the frame.
    if (visible && !testAttribute(Qt::WA_WState_Created))
        move(Placement());
    QWidget::setVisible(visible);
}

void TDialogForm::Place() {
    // On the first showing the place given before the window was made stands (see
    // setVisible); the frame is not known yet to move it again. Later the window is moved by
    // how far its frame is off, which holds whatever frame widths the widget still keeps.
    const QPoint off = Placement() - WindowFrame(*this).topLeft();
    if (!off.isNull())
        move(pos() + off);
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
