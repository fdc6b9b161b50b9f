// The New Puzzle dialog.
#include "WindowTest.h"

#include "ui/CSpinEdit.h"
#include "ui/RadioGroup.h"
#include "ui/Unit2.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

std::string Text(const QLineEdit* field) {
    return field->text().toStdString();
}

} // namespace

// Each opening places the dialog by the main window's centre, disables the main window and
// shows the defaults for the current dimension and the current puzzle's type.
TEST_F(WindowTest, NewPuzzleDialogOpensWithTheDefaults) {
    Start();
    Menu(MainForm->New1);
    ASSERT_TRUE(NewPuzzleForm->isVisible());
    EXPECT_FALSE(MainForm->isEnabled());
    EXPECT_EQ(NewPuzzleForm->windowTitle().toStdString(), "New Puzzle");
    const QRect main = MainForm->OuterGeometry();
    EXPECT_EQ(NewPuzzleForm->frameGeometry().topLeft(),
              QPoint(main.left() + main.width() / 2 - 63, main.top() + main.height() / 2 - 29));
    EXPECT_EQ(NewPuzzleForm->CSDim->value(), 4);
    EXPECT_EQ(Text(NewPuzzleForm->AlphE), "1234");
    EXPECT_EQ(Text(NewPuzzleForm->eMSum), "5");
    EXPECT_EQ(NewPuzzleForm->PuzzleTypeRG->ItemIndex(), 0);
    EXPECT_FALSE(NewPuzzleForm->eMSum->isEnabled());

    // Stepping the dimension refills both fields, whatever was typed; typing into the
    // dimension is refused.
    Type(NewPuzzleForm->AlphE, "xyz");
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(NewPuzzleForm->CSDim, Qt::Key_Up);
    EXPECT_EQ(NewPuzzleForm->CSDim->value(), 10);
    EXPECT_EQ(Text(NewPuzzleForm->AlphE), "1234567890");
    EXPECT_EQ(Text(NewPuzzleForm->eMSum), "11");
    QTest::keyClicks(NewPuzzleForm->CSDim, "3");
    EXPECT_EQ(NewPuzzleForm->CSDim->value(), 10);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(NewPuzzleForm->CSDim, Qt::Key_Down);
    EXPECT_EQ(NewPuzzleForm->CSDim->value(), 1);
    EXPECT_EQ(Text(NewPuzzleForm->AlphE), "1");
    EXPECT_EQ(Text(NewPuzzleForm->eMSum), "2");

    ClickButton(NewPuzzleForm->PuzzleTypeRG->Item(2));
    EXPECT_TRUE(NewPuzzleForm->eMSum->isEnabled());
    ClickButton(NewPuzzleForm->PuzzleTypeRG->Item(1));
    EXPECT_FALSE(NewPuzzleForm->eMSum->isEnabled());

    // No changes nothing and enables the main window again.
    ClickButton(NewPuzzleForm->NoBtn);
    EXPECT_FALSE(NewPuzzleForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(Panel(0), "4x4");

    // The close box does the same; the next opening shows a Number Place puzzle's type.
    Open(VELTRIX_DATA_DIR "/Puzzles/NumberPlace6.vtx");
    Menu(MainForm->New1);
    EXPECT_EQ(NewPuzzleForm->CSDim->value(), 6);
    EXPECT_EQ(NewPuzzleForm->PuzzleTypeRG->ItemIndex(), 1);
    EXPECT_EQ(Text(NewPuzzleForm->eMSum), "7");
    CloseBox(NewPuzzleForm);
    EXPECT_FALSE(NewPuzzleForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(Title(), "Veltrix - NumberPlace6.vtx");
}

TEST_F(WindowTest, NewPuzzleOfEachType) {
    Start();
    Open(VELTRIX_DATA_DIR "/Puzzles/NumberPlace6.vtx");
    NewPuzzle(5, "abcdefg", 0);
    EXPECT_FALSE(NewPuzzleForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(Puzzle->Alphabet, "abcde");
    EXPECT_EQ(Panel(0), "5x5");
    EXPECT_EQ(Panel(1), "Edit");
    EXPECT_EQ(Panel(2), "No solution");
    EXPECT_EQ(Hint(), "Diagonals");
    EXPECT_EQ(Title(), "Veltrix - Unknown");

    NewPuzzle(4, "aabc", 1);
    EXPECT_EQ(Puzzle->Alphabet, "aabc");
    EXPECT_EQ(Panel(1), "NP-Edit");
    EXPECT_EQ(Hint(), "Number Place");
    EXPECT_EQ(CellColor(0, 0), clWhite);

    NewPuzzle(3, "123", 2, " 7");
    EXPECT_EQ(Panel(1), "LM-Edit");
    EXPECT_EQ(Puzzle->GetMagicSum(), 7);
    EXPECT_TRUE(Puzzle->NumbersAlphabet);
    EXPECT_EQ(Hint(), "Diagonals\nLine Magic - 7");
}

// An alphabet too short does nothing; a magic sum that is not a number is reported before
// anything changes, so the current puzzle stays whole and the dialog stays open.
TEST_F(WindowTest, NewPuzzleRefusesAShortAlphabetAndABadMagicSum) {
    Start();
    Enter(0, 0, '1');
    NewPuzzle(3, "ab", 0);
    EXPECT_TRUE(NewPuzzleForm->isVisible());
    EXPECT_FALSE(MainForm->isEnabled());
    EXPECT_TRUE(Dialogs.Errors.empty());
    ClickButton(NewPuzzleForm->NoBtn);

    NewPuzzle(3, "123", 2, "7x");
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Caption, "Veltrix");
    EXPECT_EQ(Dialogs.Errors[0].Text, "'7x' is not a valid integer value.");
    EXPECT_TRUE(NewPuzzleForm->isVisible());
    EXPECT_FALSE(MainForm->isEnabled());
    EXPECT_EQ(Puzzle->GetDim(), 4);
    EXPECT_EQ(Puzzle->Alphabet, "1234");
    EXPECT_FALSE(Puzzle->GetLineMagic());
    EXPECT_EQ(BoardText(), "1---/----/----/----");

    Type(NewPuzzleForm->eMSum, "");
    ClickButton(NewPuzzleForm->YesBtn);
    EXPECT_EQ(Dialogs.Errors.size(), 2u);
    EXPECT_EQ(Dialogs.Errors[1].Text, "'' is not a valid integer value.");

    ClickButton(NewPuzzleForm->NoBtn);
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(BoardText(), "1---/----/----/----");
}

// A Line Magic puzzle adds up its symbols, so its alphabet must be digits: any other is refused
// with a message, the dialog open and the puzzle unchanged. Only the symbols used count.
TEST_F(WindowTest, NewPuzzleRefusesALineMagicAlphabetOfOtherThanDigits) {
    Start();
    Enter(0, 0, '1');
    for (const char* alphabet : {"ab", "1-", "1 ", "1*"}) {
        Dialogs.Messages.clear();
        NewPuzzle(2, alphabet, 2, "3");
        ASSERT_EQ(Dialogs.Messages.size(), 1u) << alphabet;
        EXPECT_EQ(Dialogs.Messages[0].Caption, "Veltrix");
        EXPECT_EQ(Dialogs.Messages[0].Text, LineMagicDigitsMessage);
        EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::Ok);
        EXPECT_TRUE(NewPuzzleForm->isVisible());
        EXPECT_EQ(Puzzle->GetDim(), 4);
        EXPECT_EQ(BoardText(), "1---/----/----/----");
        ClickButton(NewPuzzleForm->NoBtn);
    }
    NewPuzzle(2, "09xy", 2, "9"); // what follows the N-th symbol is not used
    EXPECT_EQ(Puzzle->Alphabet, "09");
    EXPECT_EQ(Panel(1), "LM-Edit");
    EXPECT_TRUE(Dialogs.Errors.empty());
}
