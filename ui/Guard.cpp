// The error guard and the error box.
#include "ui/Guard.h"

#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <exception>

std::string WithFullStop(const std::string& text) {
    if (!text.empty() && text.back() == '.')
        return text;
    return text + ".";
}

void ShowErrorBox(const std::string& text) {
    Dialogs().ErrorBox(ApplicationTitle, WithFullStop(text));
}

void Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}
