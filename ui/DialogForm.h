// TDialogForm: the base of the three dialogs.
#pragma once

#include <QWidget>

// A dialog window shown without a modal loop while the main window is disabled. Each opening
// runs FormActivate; every way of closing it (its buttons, the close box) runs FormClose, which
// enables the main window again, and hides it.
class TDialogForm : public QWidget {
    Q_OBJECT

  public:
    TDialogForm(const char* caption, int clientWidth, int clientHeight);

    void setVisible(bool visible) override;

  protected:
    virtual void FormActivate() = 0;
    virtual void FormClose();

    // Where the top left corner of the dialog's frame belongs, in screen pixels.
    virtual QPoint Placement() const = 0;
    // Puts the frame there; FormActivate does it first.
    void Place();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

// The font of the controls: "MS Sans Serif" at 8 points, or the desktop's sans serif
// where it is missing.
QFont ControlFont();
