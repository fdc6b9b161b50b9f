// TMainForm: the main window.
#pragma once

#include "engine/Puzzle.h"
#include "platform/LineList.h"
#include "platform/Mouse.h"
#include "ui/ClientArea.h"
#include "ui/Dialogs.h"
#include "ui/WindowFrame.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;

// The main window: the board and the alphabet bar drawn on its client area, a status bar, the
// information box "i", the main menu and the popup menu.
class TMainForm : public QMainWindow {
    Q_OBJECT

  public:
    TMainForm();
    ~TMainForm() override;

    TClientArea* ClientArea;
    QLabel* InfoPanel;
    std::array<QLabel*, 3> StatusPanels; // the size, the mode, the solution state
    // The line buffer through which puzzle files are read and written.
    TLineList Memo;

    QMenu* File1;
    QAction* New1;
    QAction* Open1;
    QAction* Save1;
    QAction* SaveProgress1;
    QAction* Exit1;
    QMenu* Option1;
    QAction* EditPlay;
    QAction* ShowSolution;
    QAction* Reset;
    QAction* Settings1;
    QAction* About1;
    QMenu* PopupMenu1;
    QAction* Copy1;
    QAction* Paste1;

    // How the open and save dialogs are set up.
    static TFileDialogOptions OpenDialog();
    static TFileDialogOptions SaveDialog();

    // The window's size and place on the screen, frame included.
    QRect OuterGeometry() const { return WindowFrame(*this); }

    // Brings the whole display up to date from the puzzle, the file name and the window.
    void RefreshWindow();
    void FormMouseDown(TMouseButton button, int x, int y);
    // A key by its code (ui/VirtualKeys.h); other keys are ignored.
    void FormKeyDown(int key);
    // Writes the settings file.
    void FormClose();
    // The completion prompt: stores the full board as the solution and offers to save it.
    void AskSaveSolution();

  public slots:
    // Commands of the menus.
    void New1Click();
    void Open1Click();
    void Save1Click();
    void SaveProgress1Click();
    void Exit1Click();
    void EditPlayClick();
    void ShowSolutionClick();
    void ResetClick();
    void Settings1Click();
    void About1Click();
    void Copy1Click();
    void Paste1Click();

    // The solver and the generator. Published for whoever wants to connect them (through
    // ConnectGuarded, as every command is); no menu item, key or control of the window does.
    void SolveClick();
    void FillClick();
    void DeleteRndClick();
    void GenerateClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The window's keys while the menu bar holds the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void CreateMenus();
    void CreateStatusBar();
    void FormCreate();
    // Asks for a file name, then saves there.
    void SavePuzzle(bool withProgress);
    // Writes the puzzle to the file, which becomes the puzzle's file.
    void SavePuzzleAs(const std::string& path, bool withProgress);
    void SetOuterSize(int width, int height);

    // The steps of RefreshWindow, in their order.
    void GrowWindow();
    void PaintBackground();
    void CentreFields();
    void ShowStatus();     // the status panels, Show Solution and the Edit/Play caption
    void EnableCommands(); // Settings, Save, Save Progress and Reset
    void ShowTitle();
    void ShowHint();

    // A menu item whose handler runs guarded.
    QAction* AddCommand(QWidget* menu, const char* caption, void (TMainForm::*handler)());

    std::unique_ptr<TPuzzle> puzzle_;
};

// The one main window and the one puzzle, alive while the program runs.
extern TMainForm* MainForm;
extern TPuzzle* Puzzle;
// The working folder at start-up; the settings file is written back there.
extern std::string StartDir;

// The part of a path after its last '/' or '\'; the whole path when it has neither.
std::string FileNameOf(const std::string& path);
