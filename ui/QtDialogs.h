// TQtDialogs: the dialog seam of the real program.
#pragma once

#include "ui/Dialogs.h"

// The dialogs drawn by Qt itself rather than the desktop's, so they look and work the same
// under every window system.
class TQtDialogs : public TDialogs {
  public:
    bool MessageBox(const std::string& caption, const std::string& text,
                    TMessageButtons buttons) override;
    bool OpenFileName(const TFileDialogOptions& options, std::string& path) override;
    bool SaveFileName(const TFileDialogOptions& options, std::string& path) override;
    bool ChooseColor(TColor& color) override;
    void ErrorBox(const std::string& caption, const std::string& text) override;
};
