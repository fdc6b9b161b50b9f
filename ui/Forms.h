// TForms: the program's four windows, created in their order.
#pragma once

// The program's four windows, created in their fixed order: the main window, then the New
// Puzzle, About and Settings dialogs, which stay hidden until a command shows them. Each is
// kept in its global (MainForm, NewPuzzleForm, AboutForm, SettingsForm) while it lives.
class TForms {
  public:
    TForms();
    ~TForms();
    TForms(const TForms&) = delete;
    TForms& operator=(const TForms&) = delete;
};
