// The completion prompt.
#include "WindowTest.h"

#include <QAction>
#include <QFile>

namespace {

// A diagonal Latin square: rows, columns and both diagonals hold 1 to 4 once.
const char* const kSolution[] = {"1234", "3412", "4321", "2143"};

const std::string kSaved =
    CrLf({"[BASIC]", "DIMENSION=4", "ALPHABET=1234", "[CONDITIONS]", "1234", "----", "----", "----",
          "DIAGONALS=YES", "[SOLUTION]", "1234", "3412", "4321", "2143", "[END]"});

} // namespace

// Filling the last cell in Play mode stores the board as the solution and offers to save it,
// and so does every further click while the board stays full.
TEST_F(WindowTest, CompletingTheBoardOffersToSaveTheSolution) {
    Start();
    for (int c = 0; c < 4; ++c)
        Enter(0, c, kSolution[0][c]);
    Menu(MainForm->EditPlay);
    Dialogs.MessageAnswers = {false};
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            Enter(r, c, kSolution[r][c]);

    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Caption, "Find solution !");
    EXPECT_EQ(Dialogs.Messages[0].Text, "            Save puzzle and solution?");
    EXPECT_EQ(Dialogs.Messages[0].Buttons, TMessageButtons::OkCancel);
    // Cancelled: nothing saved, but the solution is kept.
    EXPECT_TRUE(Dialogs.SaveDialogs.empty());
    EXPECT_EQ(Panel(2), "Solution");
    EXPECT_TRUE(MainForm->ShowSolution->isEnabled());
    EXPECT_EQ(Title(), "Veltrix - Unknown");

    // OK: the save dialog, then the puzzle with its solution and without the progress.
    Dialogs.MessageAnswers = {true};
    Dialogs.FileAnswers = {Path("Puzzles/done.vtx")};
    ClickCell(2, 2);
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    ASSERT_EQ(Dialogs.SaveDialogs.size(), 1u);
    EXPECT_EQ(Dialogs.SaveDialogs[0].Title, "Save Puzzle");
    EXPECT_EQ(ReadFile("Puzzles/done.vtx"), kSaved);
    EXPECT_EQ(Title(), "Veltrix - done.vtx");

    // With a file name the prompt is shorter and saves without a dialog.
    QFile::remove(QString::fromStdString(Path("Puzzles/done.vtx")));
    Dialogs.MessageAnswers = {true};
    ClickBar(0);
    ASSERT_EQ(Dialogs.Messages.size(), 3u);
    EXPECT_EQ(Dialogs.Messages[2].Caption, "Find solution !");
    EXPECT_EQ(Dialogs.Messages[2].Text, "\t   Save solution?");
    EXPECT_EQ(Dialogs.SaveDialogs.size(), 1u);
    EXPECT_EQ(ReadFile("Puzzles/done.vtx"), kSaved);

    // Show Solution puts it back after a reset, without a prompt.
    Key(Qt::Key_F2);
    EXPECT_EQ(BoardText(), "1234/----/----/----");
    Menu(MainForm->ShowSolution);
    EXPECT_EQ(BoardText(), "1234/3412/4321/2143");
    EXPECT_EQ(Dialogs.Messages.size(), 3u);
}

TEST_F(WindowTest, ASolutionThatCannotBeSavedIsStillStored) {
    Start();
    for (int c = 0; c < 4; ++c)
        Enter(0, c, kSolution[0][c]);
    Menu(MainForm->EditPlay);
    for (int r = 1; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (r < 3 || c < 3)
                Enter(r, c, kSolution[r][c]);
    Dialogs.MessageAnswers = {true};
    Dialogs.FileAnswers = {Path("missing/done.vtx")};
    Enter(3, 3, '3');
    ASSERT_EQ(Dialogs.Errors.size(), 1u);
    EXPECT_EQ(Dialogs.Errors[0].Text,
              "Cannot create file " + Path("missing/done.vtx") + ".\nNo such file or directory.");
    EXPECT_EQ(Title(), "Veltrix - Unknown");
    EXPECT_TRUE(Puzzle->GetHasSolution());
}
