// The Settings dialog.
#include "WindowTest.h"

#include "ui/ColorSwatch.h"
#include "ui/Unit3.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

void ClickSwatch(int k) {
    QTest::mouseClick(SettingsForm->CPanel[std::size_t(k)], Qt::LeftButton);
}

} // namespace

TEST_F(WindowTest, SettingsDialogShowsTheColoursAndDiscardsOnCancel) {
    Start();
    const TAreaColors before = AreaColors;
    Menu(MainForm->Settings1);
    ASSERT_TRUE(SettingsForm->isVisible());
    EXPECT_FALSE(MainForm->isEnabled());
    EXPECT_EQ(SettingsForm->windowTitle().toStdString(), "Settings");
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(SettingsForm->frameGeometry().topLeft(),
              QPoint(screen.width() / 2, screen.height() / 2));
    EXPECT_FALSE(SettingsForm->ColorCB->isChecked());
    for (std::size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(SettingsForm->CPanel[k]->Color(), AreaColors[k]) << k;
        // Two rows of five, entries 0 to 4 above, 5 to 9 below, left to right.
        EXPECT_EQ(SettingsForm->CPanel[k]->pos(), QPoint(16 + 24 * int(k % 5), k < 5 ? 8 : 32));
    }

    // The chooser starts black, then at the colour last confirmed in it.
    Dialogs.ColorAnswers = {TColor(0x123456), std::nullopt};
    ClickSwatch(0);
    ClickSwatch(1);
    EXPECT_EQ(Dialogs.ColorPresets, (std::vector<TColor>{clBlack, 0x123456}));
    EXPECT_EQ(SettingsForm->CPanel[0]->Color(), 0x123456u);
    EXPECT_EQ(SettingsForm->CPanel[1]->Color(), before[1]); // cancelled
    SettingsForm->ColorCB->click();

    ClickButton(SettingsForm->CancelButton);
    EXPECT_FALSE(SettingsForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(AreaColors, before);
    EXPECT_FALSE(Puzzle->GetColoredAreas());

    // Reopened, it shows the stored values again; the close box discards too.
    Menu(MainForm->Settings1);
    EXPECT_EQ(SettingsForm->CPanel[0]->Color(), before[0]);
    EXPECT_FALSE(SettingsForm->ColorCB->isChecked());
    Dialogs.ColorAnswers = {TColor(0x654321)};
    ClickSwatch(2);
    EXPECT_EQ(Dialogs.ColorPresets.back(), 0x123456u);
    CloseBox(SettingsForm);
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(AreaColors, before);
}

// Ok stores the colours and the choice and re-tints the board at once.
TEST_F(WindowTest, SettingsDialogOkAppliesAndRetints) {
    Start();
    Open(VELTRIX_DATA_DIR "/Puzzles/NumberPlace6.vtx");
    EXPECT_EQ(CellColor(0, 0), clWhite);

    Menu(MainForm->Settings1);
    Dialogs.ColorAnswers = {TColor(0x00FFFF)};
    ClickSwatch(0);
    SettingsForm->ColorCB->click();
    ClickButton(SettingsForm->OkButton);
    EXPECT_FALSE(SettingsForm->isVisible());
    EXPECT_TRUE(MainForm->isEnabled());
    EXPECT_EQ(AreaColors[0], 0x00FFFFu);
    EXPECT_TRUE(Puzzle->GetColoredAreas());
    EXPECT_EQ(CellColor(0, 0), 0x00FFFFu); // area "1"
    EXPECT_EQ(CellColor(0, 3), AreaColors[1]);

    Menu(MainForm->Settings1);
    EXPECT_TRUE(SettingsForm->ColorCB->isChecked());
    SettingsForm->ColorCB->click();
    ClickButton(SettingsForm->OkButton);
    EXPECT_EQ(CellColor(0, 0), clWhite);

    // Settings are refused while areas are painted.
    Menu(MainForm->EditPlay);
    EXPECT_FALSE(MainForm->Settings1->isEnabled());
    Menu(MainForm->Settings1);
    EXPECT_FALSE(SettingsForm->isVisible());
}
