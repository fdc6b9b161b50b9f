// The Settings dialog.
#include "ui/Unit3.h"

#include "engine/AreaColors.h"
#include "ui/ColorSwatch.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/Unit1.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QScreen>

// Edits the area colours and the tint flag through a working copy held in the widgets.
// FormActivate loads that copy from AreaColors and Puzzle, CPanelClick changes one swatch of it,
// and OkButtonClick writes it back. Cancelling only closes, so abandoned edits stay in the widgets
// until FormActivate loads them again.
TSettingsForm* SettingsForm = nullptr;

TSettingsForm::TSettingsForm() : TDialogForm("Settings", 149, 118) {
    OkButton = new QPushButton("Ok", this);
    OkButton->setGeometry(0, 93, 75, 25);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setGeometry(74, 93, 75, 25);

    Panel1 = new QFrame(this);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setGeometry(0, 33, 149, 60);
    for (int k = 0; k < int(CPanel.size()); ++k) {
        CPanel[k] = new TColorSwatch(Panel1);
        // Five swatches to a row, 24 pixels apart: k = 7 gives column 2, so x = 16 + 48 = 64 and y
        // = 32.
        CPanel[k]->setGeometry(16 + 24 * (k % 5), k < 5 ? 8 : 32, 20, 20);
        // Capturing k by value gives each swatch its own index after the loop ends.
        ConnectGuarded(CPanel[k], &TColorSwatch::Clicked, this, [this, k] { CPanelClick(k); });
    }

    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel2->setGeometry(0, 0, 149, 33);
    ColorCB = new QCheckBox("Colored Area", Panel2);
    ColorCB->setGeometry(18, 8, 101, 17);

    setTabOrder(OkButton, CancelButton);
    setTabOrder(CancelButton, ColorCB);

    ConnectGuarded(OkButton, &QPushButton::clicked, this, &TSettingsForm::OkButtonClick);
    ConnectGuarded(CancelButton, &QPushButton::clicked, this, &TSettingsForm::CancelButtonClick);
}

QPoint TSettingsForm::Placement() const {
    const QRect screen = this->screen()->geometry();
    return {screen.width() / 2, screen.height() / 2};
}

void TSettingsForm::FormActivate() {
    Place();
    ColorCB->setChecked(Puzzle->GetColoredAreas());
    // AreaColors needs at least as many entries as CPanel, here and in OkButtonClick.
    for (std::size_t k = 0; k < CPanel.size(); ++k)
        CPanel[k]->SetColor(AreaColors[k]);
}

void TSettingsForm::CPanelClick(int k) {
    // The chooser works on a local copy, so backing out leaves both ColorDialogColor and the
    // swatch as they were.
    TColor color = ColorDialogColor;
    if (!Dialogs().ChooseColor(color))
        return;
    ColorDialogColor = color;
    CPanel[std::size_t(k)]->SetColor(color);
}

void TSettingsForm::OkButtonClick() {
    for (std::size_t k = 0; k < CPanel.size(); ++k)
        AreaColors[k] = CPanel[k]->Color();
    Puzzle->SetColoredAreas(ColorCB->isChecked());
    close();
}

void TSettingsForm::CancelButtonClick() {
    close();
}
