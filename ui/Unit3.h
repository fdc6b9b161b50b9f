// TSettingsForm: the Settings dialog.
#pragma once

#include "platform/Color.h"
#include "ui/DialogForm.h"

#include <array>

class QCheckBox;
class QFrame;
class QPushButton;
class TColorSwatch;

// The Settings dialog: the ten area colours and whether Number Place cells are tinted with
// their area colours outside NP-Edit. Nothing is applied before Ok.
class TSettingsForm : public TDialogForm {
    Q_OBJECT

  public:
    TSettingsForm();

    QPushButton* OkButton;
    QPushButton* CancelButton;
    QFrame* Panel1;
    std::array<TColorSwatch*, 10> CPanel; // swatch k shows area colour k
    QFrame* Panel2;
    QCheckBox* ColorCB;
    // The colour chooser opens at the colour last confirmed in it, black the first time.
    TColor ColorDialogColor = clBlack;

    // Lets the user pick a new colour for swatch k.
    void CPanelClick(int k);
    void OkButtonClick();
    void CancelButtonClick();

  protected:
    // At the centre of the screen.
    QPoint Placement() const override;
    // Places the dialog and loads the swatches and the check box.
    void FormActivate() override;
};

extern TSettingsForm* SettingsForm;
