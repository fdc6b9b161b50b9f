// The zoom and reset keys.
#include "WindowTest.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTest>
#include <QWindow>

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

// The window's keys reach it whatever has the focus. A tap of Alt, like Esc on a menu opened from
// the menu bar, leaves the menu bar holding the keyboard with a menu's title lit; Enter then
// resets the board rather than opening that menu, and plus and minus still zoom. Other keys keep
// what the menu bar makes of them. The keys go through the window system to whatever has the
// focus, as a user's do.
TEST_F(WindowTest, KeysReachTheWindowWhileTheMenuBarHoldsTheKeyboard) {
    Start();
    QWindow* window = MainForm->windowHandle();
    QMenuBar* bar = MainForm->menuBar();
    auto holdMenuBar = [&] {
        QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
        Settle();
        ASSERT_EQ(QApplication::focusWidget(), bar);
        ASSERT_NE(bar->activeAction(), nullptr);
    };
    auto press = [&](Qt::Key key) {
        QTest::keyClick(window, key);
        Settle();
    };

    Enter(0, 0, '1');
    holdMenuBar();
    press(Qt::Key_Return);
    EXPECT_FALSE(MainForm->File1->isVisible()) << "Enter opened a menu";
    EXPECT_EQ(BoardText(), "----/----/----/----");
    Enter(0, 0, '1');
    holdMenuBar();
    press(Qt::Key_F2);
    EXPECT_EQ(BoardText(), "----/----/----/----");
    holdMenuBar();
    press(Qt::Key_Plus);
    EXPECT_EQ(Puzzle->GetZoom(), 5);
    holdMenuBar();
    press(Qt::Key_Minus);
    EXPECT_EQ(Puzzle->GetZoom(), 4);

    // The arrow keys still walk the menu bar, and Down opens the lit menu.
    holdMenuBar();
    press(Qt::Key_Right);
    EXPECT_EQ(bar->activeAction(), MainForm->Option1->menuAction());
    press(Qt::Key_Down);
    EXPECT_TRUE(MainForm->Option1->isVisible());
    QTest::keyClick(MainForm->Option1->windowHandle(), Qt::Key_Escape);
    Settle();
}
