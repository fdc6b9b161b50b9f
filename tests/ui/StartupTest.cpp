// The window as it opens: puzzle, menus, layout and title.
#include "WindowTest.h"

#include "ui/Unit2.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>

TEST_F(WindowTest, OpensOnAnEmptyFourByFourPuzzleInEditMode) {
    Start();
    EXPECT_TRUE(MainForm->isVisible());
    EXPECT_EQ(Title(), "Veltrix - Unknown");
    EXPECT_EQ(Panel(0), "4x4");
    EXPECT_EQ(Panel(1), "Edit");
    EXPECT_EQ(Panel(2), "No solution");
    EXPECT_EQ(Hint(), "Diagonals");
    EXPECT_EQ(MainForm->InfoPanel->text().toStdString(), "i");
    EXPECT_EQ(Puzzle->Alphabet, "1234");
    EXPECT_EQ(Puzzle->GetZoom(), 4);
    EXPECT_TRUE(Dialogs.Errors.empty());

    EXPECT_EQ(MainForm->EditPlay->text().toStdString(), "Play");
    EXPECT_FALSE(MainForm->ShowSolution->isEnabled());
    EXPECT_FALSE(MainForm->Save1->isEnabled());
    EXPECT_FALSE(MainForm->SaveProgress1->isEnabled());
    EXPECT_FALSE(MainForm->Reset->isEnabled());
    EXPECT_TRUE(MainForm->Settings1->isEnabled());
    EXPECT_TRUE(MainForm->Open1->isEnabled());
}

TEST_F(WindowTest, MenusCarryTheirCaptions) {
    Start();
    auto caption = [](QAction* a) { return a->text().toStdString(); };
    EXPECT_EQ(caption(MainForm->File1->menuAction()), "File");
    EXPECT_EQ(caption(MainForm->New1), "New  Puzzle");
    EXPECT_EQ(caption(MainForm->Open1), "Open Puzzle");
    EXPECT_EQ(caption(MainForm->Save1), "Save Puzzle");
    EXPECT_EQ(caption(MainForm->SaveProgress1), "Save Progress");
    EXPECT_EQ(caption(MainForm->Exit1), "Exit");
    EXPECT_EQ(caption(MainForm->Option1->menuAction()), "Options");
    EXPECT_EQ(caption(MainForm->ShowSolution), "Show Solution");
    EXPECT_EQ(caption(MainForm->Reset), "Reset");
    EXPECT_EQ(caption(MainForm->Settings1), "Settings");
    EXPECT_EQ(caption(MainForm->About1), "About");
    EXPECT_EQ(caption(MainForm->Copy1), "Copy");
    EXPECT_EQ(caption(MainForm->Paste1), "Paste");
    const int widths[] = {35, 50, 50};
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(MainForm->StatusPanels[i]->width(), widths[i]);
}

// The window grows to hold the fields and centres them by its outer size; the background is
// dark grey, with the black column and row the pen leaves at the client area's edge.
TEST_F(WindowTest, DrawsTheCentredFieldsOnDarkGrey) {
    Start();
    const QRect outer = MainForm->OuterGeometry();
    EXPECT_GE(outer.width(), Puzzle->GetWidth() + 55);
    EXPECT_GE(outer.height(), Puzzle->GetHeight() + 110);
    EXPECT_EQ(Puzzle->Left, (outer.width() - 160) / 2 - 3);
    EXPECT_EQ(Puzzle->Top, (outer.height() - 200) / 2 - 32);

    const int right = MainForm->ClientArea->width() - 1;
    EXPECT_EQ(Pixel(0, 30), clBlack);
    EXPECT_EQ(Pixel(30, 0), clBlack);
    EXPECT_EQ(Pixel(right, 30), clDarkGrey);
    EXPECT_EQ(Pixel(Puzzle->Left - 3, Puzzle->Top + 5), clDarkGrey);
    EXPECT_EQ(Pixel(Puzzle->Left - 2, Puzzle->Top + 5), clBlack); // the field's frame
    EXPECT_EQ(Pixel(Puzzle->Left - 1, Puzzle->Top + 5), clBlack);
    EXPECT_EQ(Pixel(Puzzle->Left, Puzzle->Top + 5), clGrey); // the first cell's outline
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(CellColor(r, c), clWhite) << r << c;
    // The alphabet bar shows every symbol allowed in the empty top left cell.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(BarColor(i), clLightGreen) << i;
        EXPECT_EQ(Puzzle->AlphabetBar.GetLetter(0, i), "1234"[i]);
    }
}

TEST_F(WindowTest, StartsCentredOnTheScreen) {
    Start();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect outer = MainForm->OuterGeometry();
    // Centred by the design size, before the first refresh grew the window to the right and
    // downwards.
    EXPECT_EQ(outer.left(), screen.width() / 2 - 188 / 2);
    EXPECT_GT(outer.top(), 0);
}

TEST(FileNameOf, TakesTheNameAfterTheLastSeparator) {
    EXPECT_EQ(FileNameOf("Unknown"), "Unknown");
    EXPECT_EQ(FileNameOf("/home/me/Puzzles/a.vtx"), "a.vtx");
    EXPECT_EQ(FileNameOf("C:\\Puzzles\\a.vtx"), "a.vtx");
    EXPECT_EQ(FileNameOf("dir\\/a.vtx"), "a.vtx");
    EXPECT_EQ(FileNameOf("dir/sub\\a.vtx"), "a.vtx");
    EXPECT_EQ(FileNameOf("dir/"), "");
}

// A maximised window keeps its size for a larger puzzle and centres the fields in it.
TEST_F(WindowTest, AMaximisedWindowKeepsItsSize) {
    Start();
    MainForm->showMaximized();
    Settle();
    const QSize maximised = MainForm->OuterGeometry().size();
    Open(VELTRIX_DATA_DIR "/Puzzles/NumberPlace6.vtx");
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Plus);
    EXPECT_EQ(Puzzle->GetZoom(), 10);
    const QRect outer = MainForm->OuterGeometry();
    EXPECT_EQ(outer.size(), maximised);
    EXPECT_EQ(Puzzle->Left, (outer.width() - 600) / 2 - 3);
    EXPECT_EQ(Puzzle->Top, (outer.height() - 700) / 2 - 32);
}

// The status panels are narrow; their longest texts must still show whole.
TEST_F(WindowTest, StatusPanelsShowTheirWholeTexts) {
    Start();
    const QLabel* mode = MainForm->StatusPanels[1];
    const QLabel* solution = MainForm->StatusPanels[2];
    for (const char* text : {"NP-Edit", "LM-Edit"})
        EXPECT_LE(mode->fontMetrics().horizontalAdvance(text), mode->contentsRect().width())
            << text;
    EXPECT_LE(solution->fontMetrics().horizontalAdvance("No solution"),
              solution->contentsRect().width());
    EXPECT_LE(MainForm->StatusPanels[0]->fontMetrics().horizontalAdvance("10x10"),
              MainForm->StatusPanels[0]->contentsRect().width());
}
