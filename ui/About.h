// TAboutForm: the About dialog.
#pragma once

#include "ui/DialogForm.h"

class QFrame;
class QLabel;
class QPushButton;

// The About dialog: the product, its makers, how to reach them, and the version.
class TAboutForm : public TDialogForm {
    Q_OBJECT

  public:
    TAboutForm();

    QLabel* StaticText5; // "Veltrix by:"
    QLabel* StaticText4; // the makers
    QLabel* StaticText3; // "E-mail:" and the address
    QLabel* StaticText2; // the web address
    QLabel* StaticText1; // the version
    QFrame* Panel1;
    QFrame* Panel2;
    QFrame* Panel3;
    QFrame* Panel4;
    QPushButton* Button1;

    void Button1Click();

  protected:
    // By the main window's centre.
    QPoint Placement() const override;
    // Places the dialog by the main window's centre.
    void FormActivate() override;
};

extern TAboutForm* AboutForm;

// The maker's lines of the dialog.
extern const char* const MakerName;
extern const char* const MakerEmail;
extern const char* const MakerWebAddress;
