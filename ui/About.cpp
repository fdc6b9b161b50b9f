// The About dialog.
#include "ui/About.h"

#include "ui/Guard.h"
#include "ui/Unit1.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

TAboutForm* AboutForm = nullptr;

const char* const MakerName = "Veltrix developers";
const char* const MakerEmail = "veltrix-dev@example.org";
const char* const MakerWebAddress = "https://veltrix.example.org";

namespace {

QLabel* NewStaticText(const QString& text, const char* face, QWidget* parent, int x, int y,
                      int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignCenter);
    QFont font(face);
    font.setStyleHint(QString(face) == "Courier New" ? QFont::Monospace : QFont::SansSerif);
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

QFrame* NewPanel(QWidget* parent, int x, int y, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(x, y, width, height);
    return panel;
}

} // namespace

TAboutForm::TAboutForm() : TDialogForm("About", 221, 90) {
    StaticText5 = NewStaticText("Veltrix by:", "Courier New", this, 49, 0, 123, 18);
    StaticText4 = NewStaticText(MakerName, "MS Sans Serif", this, 49, 18, 123, 18);
    StaticText3 =
        NewStaticText(QString("E-mail:") + MakerEmail, "Courier New", this, 1, 36, 220, 18);
    StaticText2 = NewStaticText(MakerWebAddress, "Courier New", this, 0, 54, 221, 18);
    StaticText1 = NewStaticText("Version: 1.2.0", "Courier New", this, 48, 72, 124, 18);

    Panel1 = NewPanel(this, 0, 0, 49, 36);
    Panel2 = NewPanel(this, 172, 0, 49, 36);
    Panel4 = NewPanel(this, 0, 72, 48, 18);
    Panel3 = NewPanel(this, 172, 72, 49, 18);
    Button1 = new QPushButton("ok", Panel3);
    Button1->setGeometry(1, 1, 47, 17);

    ConnectGuarded(Button1, &QPushButton::clicked, this, &TAboutForm::Button1Click);
}

QPoint TAboutForm::Placement() const {
    const QRect main = MainForm->OuterGeometry();
    return {main.left() + main.width() / 2 - 63, main.top() + main.height() / 2 - 29};
}

void TAboutForm::FormActivate() {
    Place();
}

void TAboutForm::Button1Click() {
    close();
}
