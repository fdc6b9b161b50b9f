// The main window: start-up, refresh, mouse and keys, the completion prompt and the commands.
#include "ui/Unit1.h"

#include "engine/SettingsFile.h"
#include "platform/Convert.h"
#include "tools/Summary.h"
#include "ui/About.h"
#include "ui/Application.h"
#include "ui/DialogForm.h"
#include "ui/Guard.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/VirtualKeys.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <filesystem>

TMainForm* MainForm = nullptr;
TPuzzle* Puzzle = nullptr;
std::string StartDir;

namespace {

const char* const kSettingsFileName = "settings.ini";
const char* const kPromptCaption = "Find solution !";

// The size the window has at design: its client area, status bar included, below the menu.
constexpr int kDesignClientWidth = 188;
constexpr int kDesignClientHeight = 238;
constexpr int kStatusBarHeight = 19;
constexpr std::array<int, 3> kStatusPanelWidths = {35, 50, 50};

// Room the window keeps about the fields when it grows.
constexpr int kWidthAroundFields = 55;
constexpr int kHeightAroundFields = 110;

TFileDialogOptions PuzzleDialog(const char* title) {
    return {title, {{"Veltrix", "*.vtx"}, {"All", "*"}}, "vtx", "Puzzles"};
}

// The editing mode that Play leads to: the one that suits the puzzle's conditions.
const char* EditingModeName() {
    return Puzzle->GetNumberPlace() ? "NP-Edit" : Puzzle->GetLineMagic() ? "LM-Edit" : "Edit";
}

QString FromLocal(const std::string& text) {
    return QFile::decodeName(text.c_str());
}

} // namespace

std::string FileNameOf(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

TFileDialogOptions TMainForm::OpenDialog() {
    return PuzzleDialog("Open Puzzle");
}

TFileDialogOptions TMainForm::SaveDialog() {
    return PuzzleDialog("Save Puzzle");
}

TMainForm::TMainForm() {
    setFont(ControlFont());
    setWindowTitle(ApplicationTitle);

    ClientArea = new TClientArea(this);
    ConnectGuarded(ClientArea, &TClientArea::MouseDown, this, &TMainForm::FormMouseDown);
    ConnectGuarded(ClientArea, &TClientArea::Resized, this, [this] {
        if (puzzle_)
            RefreshWindow();
    });
    setCentralWidget(ClientArea);

    InfoPanel = new QLabel("i", ClientArea);
    InfoPanel->setGeometry(1, 1, 20, 20);
    InfoPanel->setAlignment(Qt::AlignCenter);
    InfoPanel->setFrameStyle(QFrame::Box | QFrame::Plain);
    InfoPanel->setAutoFillBackground(true);

    CreateMenus();
    menuBar()->installEventFilter(this);
    CreateStatusBar();
    resize(kDesignClientWidth, kDesignClientHeight + menuBar()->sizeHint().height());
    FormCreate();
}

TMainForm::~TMainForm() {
    if (Puzzle == puzzle_.get())
        Puzzle = nullptr;
}

QAction* TMainForm::AddCommand(QWidget* menu, const char* caption, void (TMainForm::*handler)()) {
    auto* action = new QAction(caption, menu);
    ConnectGuarded(action, &QAction::triggered, this, handler);
    menu->addAction(action);
    return action;
}

void TMainForm::CreateMenus() {
    File1 = menuBar()->addMenu("File");
    New1 = AddCommand(File1, "New  Puzzle", &TMainForm::New1Click);
    Open1 = AddCommand(File1, "Open Puzzle", &TMainForm::Open1Click);
    Save1 = AddCommand(File1, "Save Puzzle", &TMainForm::Save1Click);
    SaveProgress1 = AddCommand(File1, "Save Progress", &TMainForm::SaveProgress1Click);
    Exit1 = AddCommand(File1, "Exit", &TMainForm::Exit1Click);

    Option1 = menuBar()->addMenu("Options");
    EditPlay = AddCommand(Option1, "Play", &TMainForm::EditPlayClick);
    ShowSolution = AddCommand(Option1, "Show Solution", &TMainForm::ShowSolutionClick);
    Reset = AddCommand(Option1, "Reset", &TMainForm::ResetClick);
    Settings1 = AddCommand(Option1, "Settings", &TMainForm::Settings1Click);

    About1 = AddCommand(menuBar(), "About", &TMainForm::About1Click);

    PopupMenu1 = new QMenu(this);
    Copy1 = AddCommand(PopupMenu1, "Copy", &TMainForm::Copy1Click);
    Paste1 = AddCommand(PopupMenu1, "Paste", &TMainForm::Paste1Click);
}

void TMainForm::CreateStatusBar() {
    // The panels are as narrow as designed; a narrow face lets "No solution" show whole.
    QFont narrow("Liberation Sans Narrow");
    narrow.setStyleHint(QFont::SansSerif);
    narrow.setPixelSize(11);
    statusBar()->setFont(narrow);
    statusBar()->setFixedHeight(kStatusBarHeight);
    for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
        StatusPanels[i] = new QLabel(statusBar());
        StatusPanels[i]->setFixedWidth(kStatusPanelWidths[i]);
        StatusPanels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(StatusPanels[i]);
    }
}

void TMainForm::FormCreate() {
    const QRect screen = this->screen()->geometry();
    const QRect outer = OuterGeometry();
    move(screen.width() / 2 - outer.width() / 2, screen.height() / 2 - outer.height() / 2);

    ClientArea->Canvas.Font.Name = "Arial";
    PuzzleFileName = UnknownFileName;

    puzzle_ = std::make_unique<TPuzzle>();
    Puzzle = puzzle_.get();
    Puzzle->NewEmpty(4);
    Puzzle->SetCanvas(&ClientArea->Canvas);
    for (int i = 0; i < 4; ++i)
        Puzzle->SetAlphabetSymbol(i, IntToStr(i + 1)[0]);
    Puzzle->SetDiagonals(true);

    StartDir = std::filesystem::current_path().string();

    // A file that cannot be read leaves the defaults for every value not read; it is written
    // anew when the window closes.
    const TSettingsReadResult read = ReadSettingsFile(kSettingsFileName);
    if (!read.Error.empty())
        ShowErrorBox(read.Error, read.Line >= 0 ? std::string(kSettingsFileName) + ": line " +
                                                      IntToStr(read.Line + 1)
                                                : read.Reason);
    Puzzle->SetZoom(read.Settings.Zoom);
    AreaColors = read.Settings.Colors;

    Puzzle->ShowAlphabet();
    Puzzle->SetMode(modeEdit);
    Puzzle->SetColoredAreas(read.Settings.ColoredAreas);
    Puzzle->ResetToGivens();
}

void TMainForm::SetOuterSize(int width, int height) {
    const QRect outer = OuterGeometry();
    resize(width - (outer.width() - this->width()), height - (outer.height() - this->height()));
}

void TMainForm::RefreshWindow() {
    GrowWindow();
    PaintBackground();
    CentreFields();
    Puzzle->DrawFields();
    ShowStatus();
    EnableCommands();
    ShowTitle();
    ShowHint();
}

void TMainForm::GrowWindow() {
    // A maximised or minimised window keeps its size; a normal one grows to fit the fields.
    if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
        return;
    const QRect outer = OuterGeometry();
    const int width = std::max(outer.width(), Puzzle->GetWidth() + kWidthAroundFields);
    const int height = std::max(outer.height(), Puzzle->GetHeight() + kHeightAroundFields);
    if (width != outer.width() || height != outer.height())
        SetOuterSize(width, height);
}

void TMainForm::PaintBackground() {
    ClientArea->FitBuffer();
    const QRect outer = OuterGeometry();
    TCanvas& canvas = ClientArea->Canvas;
    canvas.Brush.Color = clDarkGrey;
    canvas.Rectangle(0, 0, outer.width(), outer.height());
}

void TMainForm::CentreFields() {
    const QRect outer = OuterGeometry();
    Puzzle->SetPosition((outer.width() - Puzzle->GetWidth()) / 2 - 3,
                        (outer.height() - Puzzle->GetHeight()) / 2 - 32);
}

void TMainForm::ShowStatus() {
    const std::string dim = IntToStr(Puzzle->GetDim());
    StatusPanels[0]->setText(QString::fromStdString(dim + "x" + dim));

    StatusPanels[2]->setText(Puzzle->GetHasSolution() ? "Solution" : "No solution");
    ShowSolution->setEnabled(Puzzle->GetHasSolution());

    // Panel 1 names the mode, the Edit/Play command the mode it switches to.
    switch (Puzzle->GetMode()) {
    case modePlay:
        StatusPanels[1]->setText("Play");
        EditPlay->setText(EditingModeName());
        break;
    case modeEdit:
        StatusPanels[1]->setText("Edit");
        EditPlay->setText("Play");
        break;
    case modeNPEdit:
        StatusPanels[1]->setText("NP-Edit");
        EditPlay->setText("Edit");
        break;
    case modeLMEdit:
        StatusPanels[1]->setText("LM-Edit");
        EditPlay->setText("Edit");
        break;
    default:
        break;
    }
}

void TMainForm::EnableCommands() {
    Settings1->setEnabled(Puzzle->GetMode() != modeNPEdit);
    const bool playing = Puzzle->GetMode() == modePlay;
    Save1->setEnabled(playing);
    SaveProgress1->setEnabled(playing);
    Reset->setEnabled(playing);
}

void TMainForm::ShowTitle() {
    setWindowTitle(QString(ApplicationTitle) + " - " + FromLocal(FileNameOf(PuzzleFileName)));
}

void TMainForm::ShowHint() {
    InfoPanel->setToolTip(QString::fromStdString(ConditionsText(*Puzzle, "\n")));
}

void TMainForm::FormMouseDown(TMouseButton button, int x, int y) {
    if (Puzzle->Contains(x, y)) {
        Puzzle->ClickAt(x, y, button);
        if (Puzzle->IsComplete() && Puzzle->GetMode() == modePlay)
            AskSaveSolution();
    } else if (button == TMouseButton::Right) {
        PopupMenu1->popup(ClientArea->mapToGlobal(QPoint(x, y)));
    }
}

void TMainForm::FormKeyDown(int key) {
    switch (key) {
    case vkOemPlus:
    case vkAdd:
        if (Puzzle->GetZoom() + 1 <= MaxZoom) {
            Puzzle->SetZoom(Puzzle->GetZoom() + 1);
            RefreshWindow();
        }
        break;
    case vkOemMinus:
    case vkSubtract:
        if (Puzzle->GetZoom() - 1 >= MinZoom) {
            Puzzle->SetZoom(Puzzle->GetZoom() - 1);
            RefreshWindow();
        }
        break;
    case vkReturn:
    case vkF2:
        Puzzle->ResetToGivens();
        RefreshWindow();
        break;
    default:
        break;
    }
}

void TMainForm::FormClose() {
    TSettings settings;
    settings.Zoom = Puzzle->GetZoom();
    settings.Colors = AreaColors;
    settings.ColoredAreas = Puzzle->GetColoredAreas();
    WriteSettingsFile(settings, StartDir + "/" + kSettingsFileName);
}

void TMainForm::AskSaveSolution() {
    Puzzle->SetHasSolution(true);
    Puzzle->StoreSolution();
    if (PuzzleFileName == UnknownFileName) {
        std::string path;
        if (Dialogs().MessageBox(kPromptCaption, std::string(12, ' ') + "Save puzzle and solution?",
                                 TMessageButtons::OkCancel) &&
            Dialogs().SaveFileName(SaveDialog(), path))
            SavePuzzleAs(path, false);
    } else if (Dialogs().MessageBox(kPromptCaption, "\t   Save solution?",
                                    TMessageButtons::OkCancel)) {
        SavePuzzleAs(PuzzleFileName, false);
    }
    RefreshWindow();
}

void TMainForm::SavePuzzleAs(const std::string& path, bool withProgress) {
    Puzzle->SaveToLines(Memo, withProgress);
    Memo.SaveToFile(path);
    PuzzleFileName = path;
}

void TMainForm::New1Click() {
    NewPuzzleForm->show();
    setEnabled(false);
}

void TMainForm::Open1Click() {
    std::string path;
    if (!Dialogs().OpenFileName(OpenDialog(), path))
        return;
    const TLoadResult result = Puzzle->LoadFromFile(Memo, path);
    if (!result.Loaded) {
        // The puzzle and its file name stay as they were, so nothing is later saved over a
        // file that is not this puzzle.
        Dialogs().MessageBox(ApplicationTitle,
                             "Not a valid puzzle file\n" + FileNameOf(path) + ": " +
                                 result.Reason(),
                             TMessageButtons::Ok);
        return;
    }
    PuzzleFileName = path;
    RefreshWindow();
}

void TMainForm::SavePuzzle(bool withProgress) {
    std::string path;
    if (!Dialogs().SaveFileName(SaveDialog(), path))
        return;
    SavePuzzleAs(path, withProgress);
    RefreshWindow();
}

void TMainForm::Save1Click() {
    SavePuzzle(false);
}

void TMainForm::SaveProgress1Click() {
    SavePuzzle(true);
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::EditPlayClick() {
    // The caption of the command follows the mode in RefreshWindow.
    const bool leavingPlay = Puzzle->GetMode() == modePlay;
    if (!Puzzle->EditPlayStep())
        Dialogs().MessageBox(ApplicationTitle, "Number place condition error!",
                             TMessageButtons::Ok);
    else if (leavingPlay)
        PuzzleFileName = UnknownFileName;
    RefreshWindow();
}

void TMainForm::ShowSolutionClick() {
    Puzzle->ShowStoredSolution();
}

void TMainForm::ResetClick() {
    Puzzle->ResetToGivens();
    RefreshWindow();
}

void TMainForm::Settings1Click() {
    setEnabled(false);
    SettingsForm->show();
}

void TMainForm::About1Click() {
    setEnabled(false);
    AboutForm->show();
}

void TMainForm::Copy1Click() {
    Puzzle->CopyBoard();
}

void TMainForm::Paste1Click() {
    Puzzle->PasteBoard();
}

void TMainForm::SolveClick() {
    Puzzle->Solve(true);
    RefreshWindow();
}

void TMainForm::FillClick() {
    // Without line magic the fill has drawn the board as it went.
    Puzzle->RandomFill();
    if (Puzzle->GetLineMagic()) {
        Puzzle->LinksFromBoard();
        RefreshWindow();
    }
}

void TMainForm::DeleteRndClick() {
    Puzzle->ThinBoard();
    RefreshWindow();
}

void TMainForm::GenerateClick() {
    // The generation draws both fields when it ends.
    Puzzle->GenerateFromPattern();
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    Guarded([this] { RefreshWindow(); });
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // While a dialog is open the window is disabled and cannot be closed, as elsewhere.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // A settings file that cannot be written is reported, but never keeps the program open.
    Guarded([this] { FormClose(); });
    event->accept();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // After a tap of Alt, or Esc on one of its menus, the menu bar holds the keyboard with a
    // title lit, and would open that menu on Enter. The window's own keys still act on the
    // window, as they do whatever has the focus, and the bar lets go of the keyboard; every
    // other key keeps its meaning in the bar.
    if (watched == menuBar() && event->type() == QEvent::KeyPress) {
        const int key = VirtualKeyOf(*static_cast<QKeyEvent*>(event));
        if (key != 0) {
            ClientArea->setFocus(Qt::OtherFocusReason);
            Guarded([this, key] { FormKeyDown(key); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    const int key = VirtualKeyOf(*event);
    if (key == 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    Guarded([this, key] { FormKeyDown(key); });
}
