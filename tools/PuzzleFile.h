// Puzzle files as vtx reads and writes them: through the window's reader, writer and line list.
#pragma once

#include "engine/FileFormat.h"
#include "engine/Puzzle.h"
#include "platform/Errors.h"
#include "platform/LineList.h"
#include "rules/PuzzleRecord.h"
#include "tools/Problems.h"

#include <stdexcept>
#include <string>
#include <vector>

// What opening a puzzle file came to.
struct TOpenResult {
    bool Loaded = false;
    // Why not, as vtx prints it: "a.vtx:9: expected \"[END]\"", "a.vtx:2: '3x' is not a valid
    // integer value", "Cannot open file a.vtx: No such file or directory". Empty when loaded.
    std::string Error;
    // The same without the file's name, and the line it names (from 1; 0 when none).
    std::string Reason;
    int Line = 0;
    // For a file that loaded: what its reader passed over (ForgivenExcess), such as line 6:
    // "in the givens, row 2 has 5 characters, 3 needed; '45' is ignored".
    std::vector<TFileWarning> Warnings;
};

// "-" names standard input where a command reads puzzles or lines.
bool IsStandardInput(const std::string& path);
// The name of an input as messages show it: "standard input" for "-", else the path with its
// control bytes escaped (PathText).
std::string InputName(const std::string& path);
// The lines of an input: standard input to its end for "-" (ReadStandardInput), else the file
// (TLineList::LoadFromFile); FileOpenError when it cannot be read.
void LoadInputLines(const std::string& path, TLineList& lines);

// Reads the file (or standard input, "-") whole and hands it to the puzzle file reader, which
// either replaces the puzzle (left in Play mode, as the window's Open command leaves it) or changes
// nothing. When `contents` is given it receives what the file holds, its progress as written.
TOpenResult OpenPuzzle(const std::string& path, TPuzzle& puzzle,
                       TPuzzleFileContents* contents = nullptr);

// A puzzle that its file could not give back as it is: a line end in its alphabet, a symbol
// that the file stores as an empty cell, a value of more than one digit where the file keeps
// one. The text says what.
class TUnwritablePuzzle : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The lines of the puzzle's file, with the board in play when `progress` is given, made by the
// puzzle file writer and read back by its reader before they are handed out: TUnwritablePuzzle
// when they would read back as anything but this very puzzle and progress.
void PuzzleFileLines(const TPuzzleRecord& puzzle, const TCharGrid* progress, TLineList& lines);

// Writes the puzzle, with the board in play when `progress` is given, through PuzzleFileLines
// and the line list's atomic save, as the window's save commands do; TUnwritablePuzzle, or
// FileCreateError when the file cannot be written.
void SavePuzzle(const TPuzzleRecord& puzzle, const TCharGrid* progress, const std::string& path);

// Whether a regular file stands at the path that starts as a puzzle file does ("[BASIC]" on
// its first line).
bool IsPuzzleFile(const std::string& path);

// An error as vtx prints it: its text, and the system's reason after a colon when it has one.
std::string ErrorText(const PlatformError& error);
