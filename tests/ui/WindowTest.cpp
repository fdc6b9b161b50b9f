// The window test fixture: the real windows driven with real events.
#include "WindowTest.h"

#include "ui/CSpinEdit.h"
#include "ui/RadioGroup.h"
#include "ui/Unit2.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <filesystem>

// The last line gets its line end too, and an empty list gives an empty text.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The old folder is remembered before the switch, so that TearDown can return to it. The windows
// are not created here: a test may still change files or script answers before it calls Start.
void WindowTest::SetUp() {
    oldFolder_ = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(Folder.Path().string()));
    std::filesystem::create_directory(Folder / "Puzzles");
    // Read after the working folder has changed, so a relative data path would be looked up in the
    // temporary folder.
    WriteFile("settings.ini", ReadBytes(VELTRIX_DATA_DIR "/settings.ini"));
    SetDialogs(&Dialogs);
}

// The windows go first, while the scripted dialogs and the working folder are still there. The
// dialog pointer must then be withdrawn because Dialogs dies with the fixture, and the process
// leaves the folder before Folder is destroyed.
void WindowTest::TearDown() {
    forms_.reset();
    SetDialogs(nullptr);
    QDir::setCurrent(oldFolder_);
}

// Creating the forms makes MainForm and the other globals usable, so the helpers below need this
// call first. The assertion on failure leaves only this method, not the calling test.
void WindowTest::Start() {
    forms_ = std::make_unique<TForms>();
    MainForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(MainForm));
    MainForm->activateWindow();
    Settle();
}

// Closing comes before destroying, so the window's own close handling runs while it still exists.
// TearDown may follow, since resetting an empty pointer does nothing.
void WindowTest::Stop() {
    CloseBox(MainForm);
    forms_.reset();
}

// Handling one event can post others, such as a repaint after a click, so the queue is worked
// through several times with a short wait between.
void WindowTest::Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QTest::qWait(1);
    }
}

// The position is in client area pixels, the same coordinates that Pixel reads and the puzzle's
// cells use. Settling here means callers can check the result at once.
void WindowTest::Click(int x, int y, Qt::MouseButton button) {
    QTest::mouseClick(MainForm->ClientArea, button, Qt::NoModifier, QPoint(x, y));
    Settle();
}

void WindowTest::ClickCell(int row, int col, Qt::MouseButton button) {
    const TPoint at = Puzzle->Board.CellCenter(row, col);
    Click(at.X, at.Y, button);
}

void WindowTest::ClickBar(int i, Qt::MouseButton button) {
    const TPoint at = Puzzle->AlphabetBar.CellCenter(0, i);
    Click(at.X, at.Y, button);
}

// The symbol's index in the alphabet is also its place in the bar: '3' in "1234" is index 2. The
// cell is clicked first because the bar acts on the selected cell. A symbol outside the alphabet
// fails the test instead of clicking beside the bar.
void WindowTest::Enter(int row, int col, char symbol) {
    ClickCell(row, col);
    const std::size_t i = Puzzle->Alphabet.find(symbol);
    ASSERT_NE(i, std::string::npos) << symbol;
    ClickBar(int(i));
}

void WindowTest::Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(MainForm->ClientArea, key, modifiers);
    Settle();
}

// An item may sit directly on the bar, where one click is enough, or in one of the bar's menus,
// which is opened first. Only those two levels are searched, so an item in a submenu ends in the
// failure at the bottom.
void WindowTest::Menu(QAction* item) {
    QMenuBar* bar = MainForm->menuBar();
    for (QAction* top : bar->actions()) {
        if (top == item) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                              bar->actionGeometry(top).center());
            Settle();
            return;
        }
        QMenu* menu = top->menu();
        if (menu == nullptr || !menu->actions().contains(item))
            continue;
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
        // The item's position is clicked inside the open menu, so the menu has to be visible
        // first.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(item).center());
        Settle();
        // A click on a disabled item leaves the menu open; the user then closes it.
        if (menu->isVisible()) {
            menu->close();
            Settle();
        }
        return;
    }
    FAIL() << "no menu holds " << item->text().toStdString();
}

void WindowTest::Popup(QAction* item) {
    QMenu* menu = MainForm->PopupMenu1;
    ASSERT_TRUE(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    Settle();
}

void WindowTest::ClickButton(QAbstractButton* button) {
    // Near the left edge: a radio button or check box reacts only to its mark and its text.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
    Settle();
}

// Closes through the native window, which exists only once the widget has been shown; before that
// the handle is null.
void WindowTest::CloseBox(QWidget* window) {
    window->windowHandle()->close();
    Settle();
}

// Reads the client area's back buffer and not the screen, so x and y must lie inside that image.
TColor WindowTest::Pixel(int x, int y) const {
    return FromQColor(QColor(MainForm->ClientArea->BackBuffer().pixel(x, y)));
}

TColor WindowTest::CellColor(int row, int col) const {
    const TRectCell& cell = Puzzle->Board.Cells[std::size_t(row)][std::size_t(col)];
    return Pixel(cell.X + 2, cell.Y + 2);
}

TColor WindowTest::BarColor(int i) const {
    const TRectCell& cell = Puzzle->AlphabetBar.Cells[0][std::size_t(i)];
    return Pixel(cell.X + 2, cell.Y + 2);
}

// Scans the cell's whole square, outline included, at the current zoom. The match is exact, so
// blended pixels at the edge of a symbol do not count; tests therefore compare with a low bound
// such as 10.
int WindowTest::PixelsOf(int row, int col, TColor color) const {
    const TRectCell& cell = Puzzle->Board.Cells[std::size_t(row)][std::size_t(col)];
    const int d = CellSide(Puzzle->GetZoom());
    int count = 0;
    for (int y = cell.Y; y < cell.Y + d; ++y)
        for (int x = cell.X; x < cell.X + d; ++x)
            count += Pixel(x, y) == color ? 1 : 0;
    return count;
}

std::string WindowTest::Panel(int i) const {
    return MainForm->StatusPanels[std::size_t(i)]->text().toStdString();
}

std::string WindowTest::Title() const {
    return MainForm->windowTitle().toStdString();
}

std::string WindowTest::Hint() const {
    return MainForm->InfoPanel->toolTip().toStdString();
}

std::string WindowTest::BoardText() const {
    // The leading colons pick the free function, which the member of the same name would otherwise
    // hide.
    return ::BoardText(*Puzzle);
}

std::string WindowTest::Path(const std::string& name) const {
    return (Folder / name).string();
}

std::string WindowTest::ReadFile(const std::string& name) const {
    return ReadBytes(Path(name));
}

void WindowTest::WriteFile(const std::string& name, const std::string& text) const {
    WriteBytes(Path(name), text);
}

// Selects all and deletes before typing, so the field handles real key events. An empty text just
// clears it.
void WindowTest::Type(QLineEdit* field, const std::string& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, QString::fromStdString(text));
}

void WindowTest::NewPuzzle(int dim, const std::string& alphabet, int type,
                           const std::string& magicSum) {
    Menu(MainForm->New1);
    ASSERT_TRUE(NewPuzzleForm->isVisible());
    // At most one of the two loops runs. Each ends only when the value reaches dim, so a dimension
    // outside the spin box's range would loop forever.
    while (NewPuzzleForm->CSDim->value() < dim)
        QTest::keyClick(NewPuzzleForm->CSDim, Qt::Key_Up);
    while (NewPuzzleForm->CSDim->value() > dim)
        QTest::keyClick(NewPuzzleForm->CSDim, Qt::Key_Down);
    Type(NewPuzzleForm->AlphE, alphabet);
    ClickButton(NewPuzzleForm->PuzzleTypeRG->Item(type));
    // An empty sum leaves the field as the dialog shows it, for types that need none.
    if (!magicSum.empty())
        Type(NewPuzzleForm->eMSum, magicSum);
    ClickButton(NewPuzzleForm->YesBtn);
}

void WindowTest::Open(const std::string& path) {
    // The answer is queued before the click, because the command asks for its file while the click
    // is being handled.
    Dialogs.FileAnswers.push_back(path);
    Menu(MainForm->Open1);
}
