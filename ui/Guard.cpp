// The error guard and the error box.
#include "ui/Guard.h"

#include "platform/Errors.h"
#include "ui/Application.h"
#include "ui/Dialogs.h"

#include <exception>

// Empty text becomes a lone "."; the empty test stands first because back() on an empty string is
// undefined.
std::string WithFullStop(const std::string& text) {
    if (!text.empty() && text.back() == '.')
        return text;
    return text + ".";
}

void ShowErrorBox(const std::string& text, const std::string& more) {
    Dialogs().ErrorBox(ApplicationTitle,
                       WithFullStop(text) + (more.empty() ? "" : "\n" + WithFullStop(more)));
}

// Handlers are tried in order, so the platform one stands before the general one, or its reason
// could be lost.
void Guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const PlatformError& e) {
        ShowErrorBox(e.what(), e.Reason());
    } catch (const std::exception& e) {
        ShowErrorBox(e.what());
    }
}
