#pragma once

#include <functional>
#include <string>

// The application title: the caption of the error box and of the program's own messages.
extern const char* const ApplicationTitle;

// Runs one user action. An error that escapes it is shown in the error box, and the program
// carries on with the state the action reached.
void Guarded(const std::function<void()>& action);

// The error box: the application title as caption, the error text ending in a full stop.
void ShowErrorBox(const std::string& text);

// The text with a full stop added when it does not end in one.
std::string WithFullStop(const std::string& text);
