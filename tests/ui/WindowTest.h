// WindowTest: the fixture that drives the real windows with real events.
#pragma once

#include "BoardText.h"
#include "FakeDialogs.h"
#include "TempFolder.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"

#include <QString>
#include <Qt>

#include <gtest/gtest.h>

#include <memory>
#include <string>

class QAbstractButton;
class QAction;
class QLineEdit;
class QWidget;

// The real program's windows on the offscreen platform, in a working folder of their own that
// holds the shipped settings file, with the dialog seam answered by a script.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the four windows as the program does and shows the main window.
    void Start();
    // Closes the main window as its close box does (which writes the settings) and destroys
    // the windows.
    void Stop();

    // --- what the user does ---
    void Click(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton);
    void ClickBar(int i, Qt::MouseButton button = Qt::LeftButton);
    // Selects the board cell and clicks the symbol in the alphabet bar.
    void Enter(int row, int col, char symbol);
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Opens the item's menu on the menu bar with a click and clicks the item.
    void Menu(QAction* item);
    // Clicks an item of the popup menu, which must be open.
    void Popup(QAction* item);
    void ClickButton(QAbstractButton* button);
    // Closes a window with its close box.
    void CloseBox(QWidget* window);
    // Makes a new puzzle through the New Puzzle dialog: the dimension stepped with the arrow
    // keys, the alphabet and the magic sum typed, the type clicked, then Yes.
    void NewPuzzle(int dim, const std::string& alphabet, int type,
                   const std::string& magicSum = "");
    // Replaces the text of an edit field by typing.
    void Type(QLineEdit* field, const std::string& text);
    // Opens a puzzle file through the Open command.
    void Open(const std::string& path);
    // Lets the window system deliver what is pending.
    void Settle();

    // --- what the user sees ---
    TColor Pixel(int x, int y) const;
    // A pixel of the cell's background, clear of its outline, marks and symbol.
    TColor CellColor(int row, int col) const;
    TColor BarColor(int i) const;
    // How many pixels of the cell show exactly this colour.
    int PixelsOf(int row, int col, TColor color) const;
    std::string Panel(int i) const;
    std::string Title() const;
    std::string Hint() const;
    std::string BoardText() const; // the board's symbols row by row, '-' for an empty cell

    std::string Path(const std::string& name) const; // a file in the working folder
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& text) const;

    TFakeDialogs Dialogs;
    TTempFolder Folder;

  private:
    QString oldFolder_;
    std::unique_ptr<TForms> forms_;
};

// The lines of a puzzle or settings file as the program writes them, each ended by CR LF.
std::string CrLf(const std::vector<std::string>& lines);
