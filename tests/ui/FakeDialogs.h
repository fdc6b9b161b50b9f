// TFakeDialogs: the dialog seam answered by a script, for the window tests.
#pragma once

#include "ui/Dialogs.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers the window's questions from a script and records what was asked. A question the
// test did not script fails the test and is answered with Cancel.
class TFakeDialogs : public TDialogs {
  public:
    struct Message {
        std::string Caption;
        std::string Text;
        TMessageButtons Buttons;
    };

    std::vector<Message> Messages;
    std::vector<Message> Errors;
    std::vector<TFileDialogOptions> OpenDialogs;
    std::vector<TFileDialogOptions> SaveDialogs;
    std::vector<TColor> ColorPresets;

    // The scripted answers, used in order: OK or Cancel; a path or Cancel; a colour or Cancel.
    std::deque<bool> MessageAnswers;
    std::deque<std::optional<std::string>> FileAnswers;
    std::deque<std::optional<TColor>> ColorAnswers;

    bool MessageBox(const std::string& caption, const std::string& text,
                    TMessageButtons buttons) override;
    bool OpenFileName(const TFileDialogOptions& options, std::string& path) override;
    bool SaveFileName(const TFileDialogOptions& options, std::string& path) override;
    bool ChooseColor(TColor& color) override;
    void ErrorBox(const std::string& caption, const std::string& text) override;

  private:
    bool NextFile(std::string& path);
};
