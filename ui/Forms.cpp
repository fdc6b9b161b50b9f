// Creating and destroying the program's four windows.
#include "ui/Forms.h"

#include "ui/About.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"

TForms::TForms() {
    MainForm = new TMainForm;
    NewPuzzleForm = new TNewPuzzleForm;
    AboutForm = new TAboutForm;
    SettingsForm = new TSettingsForm;
}

// The dialogs go before the main window because New Puzzle reads MainForm to place itself. Each
// global is cleared straight after its delete, so none is left dangling.
TForms::~TForms() {
    delete SettingsForm;
    SettingsForm = nullptr;
    delete AboutForm;
    AboutForm = nullptr;
    delete NewPuzzleForm;
    NewPuzzleForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
