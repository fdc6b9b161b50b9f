// The dialog seam: everything that asks the user something goes through it.
#pragma once

#include "platform/Color.h"

#include <string>
#include <utility>
#include <vector>

// How a file dialog is set up: its title, its filters (a name and a pattern each), the extension
// added to a typed name that has none, and the folder it starts in.
struct TFileDialogOptions {
    std::string Title;
    std::vector<std::pair<std::string, std::string>> Filters;
    std::string DefaultExt;
    std::string InitialDir;
};

enum class TMessageButtons { Ok, OkCancel };

// Everything that asks the user something. The window talks to the user only through this, so
// tests can answer in its place.
class TDialogs {
  public:
    virtual ~TDialogs() = default;

    // A message box; true when the user chose OK.
    virtual bool MessageBox(const std::string& caption, const std::string& text,
                            TMessageButtons buttons) = 0;
    // The file chosen to open or to save to; false when the user cancelled.
    virtual bool OpenFileName(const TFileDialogOptions& options, std::string& path) = 0;
    virtual bool SaveFileName(const TFileDialogOptions& options, std::string& path) = 0;
    // The colour chooser, preset to `color`; true and the chosen colour when confirmed.
    virtual bool ChooseColor(TColor& color) = 0;
    // The error box, with an error icon.
    virtual void ErrorBox(const std::string& caption, const std::string& text) = 0;
};

// The dialogs in use: Qt's own unless a test has installed others.
TDialogs& Dialogs();
// Installs `dialogs` (not owned); nullptr goes back to Qt's.
void SetDialogs(TDialogs* dialogs);
