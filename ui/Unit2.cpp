// The New Puzzle dialog.
#include "ui/Unit2.h"

#include "platform/Convert.h"
#include "ui/Application.h"
#include "ui/CSpinEdit.h"
#include "ui/Dialogs.h"
#include "ui/Guard.h"
#include "ui/RadioGroup.h"
#include "ui/Unit1.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

const char* const UnknownFileName = "Unknown";
// UnknownFileName marks a puzzle without a file: on completion the main window then asks for a
// name instead of saving straight to PuzzleFileName.
std::string PuzzleFileName = UnknownFileName;
TNewPuzzleForm* NewPuzzleForm = nullptr;
const char* const LineMagicDigitsMessage = "The alphabet of a Line Magic puzzle takes digits only.";

namespace {

// These are item indexes of PuzzleTypeRG, so they must follow the order of the captions given to
// it in the constructor.
enum : int { typeVeltrix = 0, typeNumberPlace = 1, typeLineMagic = 2 };

QFrame* NewPanel(QWidget* parent, int x, int y, int width, int height) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(x, y, width, height);
    return panel;
}

QLabel* NewStaticText(const char* text, QWidget* parent, int x, int y, int width, int height) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(x, y, width, height);
    return label;
}

} // namespace

TNewPuzzleForm::TNewPuzzleForm() : TDialogForm("New Puzzle", 149, 192) {
    Panel1 = NewPanel(this, 0, 0, 148, 78);
    StaticText1 = NewStaticText("Dimension:", Panel1, 8, 8, 56, 17);
    StaticText2 = NewStaticText("Alphabet:", Panel1, 8, 31, 49, 17);
    StaticText3 = NewStaticText("Magic Sum:", Panel1, 8, 54, 60, 17);
    CSDim = new TCSpinEdit(Panel1);
    CSDim->setGeometry(72, 5, 67, 22);
    // The upper limit of 10 matches the ten different digits CSDimChange can offer as an alphabet.
    CSDim->setRange(1, 10);
    CSDim->setSingleStep(1);
    CSDim->setValue(5);
    AlphE = new QLineEdit(Panel1);
    AlphE->setGeometry(72, 28, 67, 21);
    eMSum = new QLineEdit(Panel1);
    eMSum->setGeometry(72, 51, 67, 21);

    Panel2 = NewPanel(this, 0, 78, 148, 89);
    PuzzleTypeRG =
        new TRadioGroup("Puzzle type:", {"Veltrix", "Number Place", "Line Magic"}, Panel2);
    PuzzleTypeRG->setGeometry(3, 2, 139, 80);
    PuzzleTypeRG->SetItemIndex(typeVeltrix);

    YesBtn = new QPushButton("Yes", this);
    YesBtn->setGeometry(0, 167, 75, 25);
    NoBtn = new QPushButton("No", this);
    NoBtn->setGeometry(74, 167, 75, 25);

    setTabOrder(YesBtn, NoBtn);
    setTabOrder(NoBtn, CSDim);
    setTabOrder(CSDim, AlphE);
    setTabOrder(AlphE, eMSum);
    setTabOrder(eMSum, PuzzleTypeRG);

    // Connected last, so the values set above run no handler; the alphabet and the sum stay blank
    // until FormActivate fills them.
    ConnectGuarded(CSDim, &QSpinBox::valueChanged, this, &TNewPuzzleForm::CSDimChange);
    ConnectGuarded(PuzzleTypeRG, &TRadioGroup::Clicked, this, &TNewPuzzleForm::PuzzleTypeRGClick);
    ConnectGuarded(YesBtn, &QPushButton::clicked, this, &TNewPuzzleForm::YesBtnClick);
    ConnectGuarded(NoBtn, &QPushButton::clicked, this, &TNewPuzzleForm::NoBtnClick);
}

// Measured from the centre of the main window's frame, 63 left and 29 up: with its left edge at
// 100 and a width of 200, x is 100 + 100 - 63 = 137. MainForm must exist by then.
QPoint TNewPuzzleForm::Placement() const {
    const QRect main = MainForm->OuterGeometry();
    return {main.left() + main.width() / 2 - 63, main.top() + main.height() / 2 - 29};
}

void TNewPuzzleForm::FormActivate() {
    Place();

    // The clamp keeps the value within the range of the spin box. CSDimChange is called by hand
    // because setValue signals nothing when the number stays the same, and an alphabet or sum
    // typed earlier would then remain.
    CSDim->setValue(std::clamp(Puzzle->GetDim(), 1, 10));
    CSDimChange();
    // This sets eMSum for the item selected so far. If the next statement changes the item,
    // Clicked runs the handler again, so the field ends up right in both cases.
    PuzzleTypeRGClick();
    PuzzleTypeRG->SetItemIndex(Puzzle->GetNumberPlace() ? typeNumberPlace
                               : Puzzle->GetLineMagic() ? typeLineMagic
                                                        : typeVeltrix);
}

// Refills both fields from the dimension, replacing whatever was typed there. For 5 it gives
// "12345" and the sum 6; for 10 the last symbol is 10 % 10, so "1234567890" and 11.
void TNewPuzzleForm::CSDimChange() {
    const int n = CSDim->value();
    std::string alphabet;
    for (int i = 1; i <= n; ++i)
        alphabet += char('0' + i % 10);
    AlphE->setText(QString::fromStdString(alphabet));
    eMSum->setText(QString::fromStdString(IntToStr(n + 1)));
}

void TNewPuzzleForm::PuzzleTypeRGClick() {
    eMSum->setEnabled(PuzzleTypeRG->ItemIndex() == typeLineMagic);
}

// Checks all the input first and only then replaces the puzzle; each early return leaves the
// puzzle unchanged and the dialog open.
void TNewPuzzleForm::YesBtnClick() {
    const int n = CSDim->value();
    // Latin-1 takes one byte for a character, so size and index count symbols, which UTF-8 would
    // not ensure.
    const QByteArray alphabet = AlphE->text().toLatin1();
    // Too short an alphabet makes the button do nothing. A longer one is accepted, but only its
    // first n symbols are checked and used.
    if (alphabet.size() < n)
        return;
    const int type = PuzzleTypeRG->ItemIndex();
    // The line-magic rule adds up the symbols, so any other symbol would make every check of
    // the rule fail: every click on the board an error.
    if (type == typeLineMagic && !std::all_of(alphabet.begin(), alphabet.begin() + n,
                                              [](char s) { return s >= '0' && s <= '9'; })) {
        Dialogs().MessageBox(ApplicationTitle, LineMagicDigitsMessage, TMessageButtons::Ok);
        return;
    }
    // The magic sum is converted before anything changes, so a sum that is not a number
    // leaves the current puzzle whole and the dialog open.
    const std::int32_t magicSum =
        type == typeLineMagic ? StrToInt(eMSum->text().toStdString()) : Puzzle->GetMagicSum();

    // The old board is replaced from here on, so a check that may refuse the input belongs above
    // this line.
    Puzzle->NewEmpty(n);
    for (int i = 0; i < n; ++i)
        Puzzle->SetAlphabetSymbol(i, alphabet[i]);
    // Every condition is first switched off, so that each case below sets only what its type needs
    // and nothing carries over from the previous puzzle.
    Puzzle->SetMode(modeEdit);
    Puzzle->SetHasSolution(false);
    Puzzle->SetNumbersAlphabet(false);
    Puzzle->SetDiagonals(false);
    Puzzle->SetNumberPlace(false);
    Puzzle->SetLineMagic(false);
    switch (type) {
    case typeVeltrix:
        Puzzle->SetDiagonals(true);
        break;
    // Diagonals stay off for this type, unlike the other two.
    case typeNumberPlace:
        Puzzle->SetNumberPlace(true);
        Puzzle->SetMode(modeNPEdit);
        break;
    case typeLineMagic:
        Puzzle->SetLineMagic(true);
        Puzzle->SetDiagonals(true);
        Puzzle->SetNumbersAlphabet(true);
        Puzzle->SetMagicSum(magicSum);
        Puzzle->SetMode(modeLMEdit);
        break;
    default:
        break;
    }
    close();
    // Set before the refresh, which shows the name in the title. It also keeps the new puzzle from
    // being saved over the previous one's file when it is completed.
    PuzzleFileName = UnknownFileName;
    MainForm->RefreshWindow();
}

// The puzzle is untouched, and FormActivate refills the fields from it, so abandoned entries do
// not last.
void TNewPuzzleForm::NoBtnClick() {
    close();
}
