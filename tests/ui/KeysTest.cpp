// The zoom and reset keys.
#include "WindowTest.h"

// Plus and minus zoom within 1..10 from either keyboard; the window grows with the fields and
// never shrinks.
TEST_F(WindowTest, PlusAndMinusZoomWithinOneToTen) {
    Start();
    Key(Qt::Key_Plus);
    EXPECT_EQ(Puzzle->GetZoom(), 5);
    Key(Qt::Key_Equal); // the main keyboard's plus key, unshifted
    Key(Qt::Key_Plus, Qt::KeypadModifier);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_Plus);
    EXPECT_EQ(Puzzle->GetZoom(), 10);
    const QRect largest = MainForm->OuterGeometry();
    EXPECT_GE(largest.width(), 400 + 55);
    EXPECT_GE(largest.height(), 500 + 110);
    EXPECT_EQ(Puzzle->Left, (largest.width() - 400) / 2 - 3);
    EXPECT_EQ(CellColor(3, 3), clWhite);

    Key(Qt::Key_Minus);
    EXPECT_EQ(Puzzle->GetZoom(), 9);
    Key(Qt::Key_Underscore);
    Key(Qt::Key_Minus, Qt::KeypadModifier);
    for (int i = 0; i < 8; ++i)
        Key(Qt::Key_Minus);
    EXPECT_EQ(Puzzle->GetZoom(), 1);
    EXPECT_EQ(MainForm->OuterGeometry().size(), largest.size());
    EXPECT_EQ(Puzzle->Left, (largest.width() - 40) / 2 - 3);
    EXPECT_EQ(CellColor(0, 0), clWhite);
    // The old, larger board is painted over.
    EXPECT_EQ(Pixel(Puzzle->Left + 100, Puzzle->Top + 100), clDarkGrey);
}

TEST_F(WindowTest, EnterAndF2ResetInEveryModeAndOtherKeysDoNothing) {
    Start();
    Enter(0, 0, '1');
    Key(Qt::Key_A);
    Key(Qt::Key_Space);
    Key(Qt::Key_Delete);
    EXPECT_EQ(BoardText(), "1---/----/----/----");
    EXPECT_EQ(Puzzle->GetZoom(), 4);
    Key(Qt::Key_Return); // Edit mode: the givens are blank while editing
    EXPECT_EQ(BoardText(), "----/----/----/----");

    Enter(0, 0, '1');
    Menu(MainForm->EditPlay);
    Enter(1, 0, '2');
    Key(Qt::Key_F2);
    EXPECT_EQ(BoardText(), "1---/----/----/----");
    Enter(1, 0, '2');
    Key(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(BoardText(), "1---/----/----/----");
}
