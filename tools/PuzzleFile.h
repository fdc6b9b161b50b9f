// Puzzle files as vtx reads and writes them: through the window's reader, writer and line list.
#pragma once

#include "engine/Puzzle.h"
#include "platform/Errors.h"
#include "rules/PuzzleRecord.h"

#include <string>

// What opening a puzzle file came to.
struct TOpenResult {
    bool Loaded = false;
    // Why not, as vtx prints it: "a.vtx:9: expected \"[END]\"", "a.vtx:2: '3x' is not a valid
    // integer value", "Cannot open file a.vtx: No such file or directory". Empty when loaded.
    std::string Error;
    // The same without the file's name, and the line it names (from 1; 0 when none).
    std::string Reason;
    int Line = 0;
};

// Reads the file whole and hands it to the puzzle file reader, which either replaces the
// puzzle (left in Play mode, as the window's Open command leaves it) or changes nothing.
TOpenResult OpenPuzzle(const std::string& path, TPuzzle& puzzle);

// Writes the puzzle, with the board in play when `progress` is given, through the puzzle file
// writer and the line list's atomic save, as the window's save commands do; FileCreateError
// when the file cannot be written.
void SavePuzzle(const TPuzzleRecord& puzzle, const TCharGrid* progress, const std::string& path);

// An error as vtx prints it: its text, and the system's reason after a colon when it has one.
std::string ErrorText(const PlatformError& error);
