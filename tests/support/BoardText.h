// Boards, grids, bar tints and line lists as short texts that tests build and compare.
#pragma once

#include "engine/Puzzle.h"
#include "platform/LineList.h"

#include <string>
#include <vector>

// A grid from rows with '-' for an empty cell.
TCharGrid Grid(const std::vector<std::string>& rows);
// Grid rows with '-' for an empty cell, and the board's rows so.
std::vector<std::string> Rows(const TCharGrid& grid);
std::vector<std::string> Rows(const TPuzzle& puzzle);
// Puts rows with '-' for an empty cell on the board.
void SetRows(TPuzzle& puzzle, const std::vector<std::string>& rows);
// The board's rows joined by '/', '-' for an empty cell: "12-4/3412/...".
std::string BoardText(const TPuzzle& puzzle);

// The alphabet bar's tints as letters: G green, R red, B blue, W white, ? other.
std::string Tints(const TPuzzle& puzzle);

TLineList Lines(const std::vector<std::string>& lines);
