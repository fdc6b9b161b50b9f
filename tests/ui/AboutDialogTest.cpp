// The About dialog.
#include "WindowTest.h"

#include "ui/About.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

// Drives the About dialog through the main window's menu and checks its texts, its place and how
// it blocks the main window. The first test opens it twice, closing it once by its button and once
// by its close box, and the main window must be enabled again each time. The second test tries to
// close the main window with the dialog open and again after it is gone.
TEST_F(WindowTest, AboutDialogShowsTheVersionAndClosesEitherWay) {
    Start();
    Menu(MainForm->About1);
    ASSERT_TRUE(AboutForm->isVisible());
    EXPECT_FALSE(MainForm->isEnabled());
    EXPECT_EQ(AboutForm->windowTitle().toStdString(), "About");
    EXPECT_EQ(AboutForm->StaticText5->text().toStdString(), "Veltrix by:");
    EXPECT_EQ(AboutForm->StaticText4->text().toStdString(), "Veltrix developers");
    EXPECT_EQ(AboutForm->StaticText3->text().toStdString(), std::string("E-mail:") + MakerEmail);
    EXPECT_EQ(AboutForm->StaticText2->text().toStdString(), MakerWebAddress);
    EXPECT_EQ(AboutForm->StaticText1->text().toStdString(), "Version: 1.2.0");
    EXPECT_EQ(AboutForm->Button1->text().toStdString(), "ok");
    QRect main = MainForm->OuterGeometry();
    // The place is measured from the main window's centre: a 400 x 300 window at (100, 100) puts
    // the dialog at (237, 221).
    EXPECT_EQ(AboutForm->frameGeometry().topLeft(),
              QPoint(main.left() + main.width() / 2 - 63, main.top() + main.height() / 2 - 29));
    ClickButton(AboutForm->Button1);
    EXPECT_FALSE(AboutForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());

    // Reopened after the main window moved, it keeps its place beside the main window.
    MainForm->move(MainForm->pos() + QPoint(30, 20));
    Settle();
    Menu(MainForm->About1);
    // Read again because the window has moved since.
    main = MainForm->OuterGeometry();
    EXPECT_EQ(AboutForm->frameGeometry().topLeft(),
              QPoint(main.left() + main.width() / 2 - 63, main.top() + main.height() / 2 - 29));
    CloseBox(AboutForm);
    EXPECT_FALSE(AboutForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
}

// While a dialog is open the main window is disabled and cannot be closed.
TEST_F(WindowTest, TheMainWindowStaysOpenWhileADialogIs) {
    Start();
    Menu(MainForm->About1);
    CloseBox(MainForm);
    EXPECT_TRUE(MainForm->isVisible());
    ClickButton(AboutForm->Button1);
    CloseBox(MainForm);
    EXPECT_FALSE(MainForm->isVisible());
}
