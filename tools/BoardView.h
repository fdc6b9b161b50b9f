// What a drawn board shows, and a puzzle set up as the window sets it up before opening a file.
#pragma once

#include "engine/Puzzle.h"
#include "engine/SettingsFile.h"

#include <string>

// The board's letters: the givens only, the player's progress as the window opens the file (the
// givens when none is stored), or the stored solution.
enum class TBoardView { Givens, Progress, Solution };

// "givens", "progress", "solution".
TBoardView ParseBoardView(const std::string& text);

// The zoom (`zoom`, or the settings' when 0), the area colours and the coloured-area choice,
// as the window sets them from settings.ini before any file is opened.
void PrepareLikeWindow(TPuzzle& puzzle, const TSettings& settings, int zoom);

// Puts the view on the board of a loaded puzzle. A solution view of a puzzle without a stored
// solution raises an error naming the file.
void ShowView(TPuzzle& puzzle, TBoardView view, const std::string& path);
