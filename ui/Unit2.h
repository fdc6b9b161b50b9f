// TNewPuzzleForm: the New Puzzle dialog, and the current puzzle file name.
#pragma once

#include "ui/DialogForm.h"

#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TCSpinEdit;
class TRadioGroup;

// The full path of the current puzzle file, or UnknownFileName when it has none.
extern std::string PuzzleFileName;
extern const char* const UnknownFileName;

// The New Puzzle dialog: dimension, alphabet, type and magic sum of a new, empty puzzle.
class TNewPuzzleForm : public TDialogForm {
    Q_OBJECT

  public:
    TNewPuzzleForm();

    QPushButton* YesBtn;
    QPushButton* NoBtn;
    QFrame* Panel1;
    TCSpinEdit* CSDim;
    QLabel* StaticText1;
    QLabel* StaticText2;
    QLineEdit* AlphE;
    QLineEdit* eMSum;
    QLabel* StaticText3;
    QFrame* Panel2;
    TRadioGroup* PuzzleTypeRG;

    // Refills the alphabet and the magic sum with the defaults for the dimension.
    void CSDimChange();
    // The magic sum can be typed only for "Line Magic".
    void PuzzleTypeRGClick();
    // Rebuilds the puzzle and closes; does nothing when the alphabet is too short, and says
    // LineMagicDigitsMessage when a Line Magic alphabet holds anything but digits.
    void YesBtnClick();
    void NoBtnClick();

  protected:
    // By the main window's centre.
    QPoint Placement() const override;
    // Places the dialog and fills it from the current puzzle.
    void FormActivate() override;
};

extern TNewPuzzleForm* NewPuzzleForm;
extern const char* const LineMagicDigitsMessage;
