// Scripted answers to the dialog seam.
#include "FakeDialogs.h"

#include <gtest/gtest.h>

// Plays the user in window tests: each call is recorded first, then answered from the front of a
// queue that the test filled. Message, file and colour questions have separate queues, so order
// matters only within one kind. An empty queue fails the test and answers Cancel, so the code
// under test can carry on.
bool TFakeDialogs::MessageBox(const std::string& caption, const std::string& text,
                              TMessageButtons buttons) {
    Messages.push_back({caption, text, buttons});
    // A notice with only OK uses up no scripted answer.
    if (buttons == TMessageButtons::Ok)
        return true;
    if (MessageAnswers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text;
        return false;
    }
    const bool answer = MessageAnswers.front();
    MessageAnswers.pop_front();
    return answer;
}

bool TFakeDialogs::NextFile(std::string& path) {
    if (FileAnswers.empty()) {
        ADD_FAILURE() << "unexpected file dialog";
        return false;
    }
    // Copied, not referenced, because pop_front destroys the element.
    const std::optional<std::string> answer = FileAnswers.front();
    FileAnswers.pop_front();
    // An empty optional is Cancel, and path keeps the caller's value.
    if (!answer)
        return false;
    path = *answer;
    return true;
}

bool TFakeDialogs::OpenFileName(const TFileDialogOptions& options, std::string& path) {
    OpenDialogs.push_back(options);
    return NextFile(path);
}

bool TFakeDialogs::SaveFileName(const TFileDialogOptions& options, std::string& path) {
    SaveDialogs.push_back(options);
    return NextFile(path);
}

bool TFakeDialogs::ChooseColor(TColor& color) {
    // Keeps the colour the caller offered, before an answer overwrites it.
    ColorPresets.push_back(color);
    if (ColorAnswers.empty()) {
        ADD_FAILURE() << "unexpected colour chooser";
        return false;
    }
    const std::optional<TColor> answer = ColorAnswers.front();
    ColorAnswers.pop_front();
    if (!answer)
        return false;
    color = *answer;
    return true;
}

void TFakeDialogs::ErrorBox(const std::string& caption, const std::string& text) {
    Errors.push_back({caption, text, TMessageButtons::Ok});
}
