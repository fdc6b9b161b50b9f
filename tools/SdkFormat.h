// The .sdk file of sudoku programs: lines of metadata ("#A" the author, "#D" a description,
// "#L" a level, ...), then the board's rows, '.' or '0' for an empty cell; one puzzle a file.
// (.sdm, one puzzle a line, is the one-line format: tools/LineFormat.h.)
#pragma once

#include "tools/LineFormat.h"

#include <string>
#include <vector>

// Reads the lines of a .sdk file: any metadata lines (starting with '#') and blank lines, an
// optional "[Puzzle]" line, then N rows of N characters each (blanks after a row are no part of
// it), then only blank lines. The rows are read as one line of the layout (PuzzleFromLine). All
// or nothing: false with the reason and the line (from 1) it concerns.
bool PuzzleFromSdk(const std::vector<std::string>& lines, const TLineLayout& layout,
                   TPuzzleRecord& puzzle, std::string& why, int& line);

// The rows of a puzzle as a .sdk file holds them, refused as the one-line format refuses what
// it cannot carry (LineFromPuzzle: the same layout, `how`, is needed to read them back).
bool SdkFromPuzzle(const TPuzzleRecord& puzzle, const TLineExport& how,
                   std::vector<std::string>& rows, std::string& why,
                   std::vector<std::string>* lost = nullptr);
