// How vtx names a puzzle in one line: its size, type and conditions.
#pragma once

#include "engine/Puzzle.h"
#include "rules/PuzzleRecord.h"

#include <string>

// "Veltrix", "Latin square", "Number Place", "Line Magic", or "Number Place and Line Magic"
// when a file sets both conditions. A puzzle without areas and sums is a Veltrix puzzle with
// its diagonals and a Latin square without them. For vtx and paper only: the window names the
// types as its New Puzzle dialog does.
std::string TypeName(const TPuzzleRecord& puzzle);

// "6x6".
std::string SizeName(const TPuzzleRecord& puzzle);

// The conditions beyond rows and columns, as the window's information box lists them, one
// after the other with the separator between: "Diagonals, Number Place, Line Magic - 9" with
// ", "; "No add conditions" when there is none.
std::string ConditionsText(const TPuzzleRecord& puzzle, const std::string& separator = ", ");

// The rule of the puzzle in one sentence, as print states it: "Every row, column and bordered
// area holds each symbol once." and for Line Magic "Neighbours joined by a dot add up to 9; no
// other neighbours do.", with `mark` for what joins a pair.
std::string RuleText(const TPuzzleRecord& puzzle, const std::string& mark = "a dot");

// The number of cells the givens fill.
int GivenCount(const TPuzzleRecord& puzzle);

// The player's progress: the board as loaded differs from the givens.
bool HasProgress(const TPuzzle& puzzle);

// The givens, a stored solution or any grid as rows with '-' for an empty cell, one per line,
// as the puzzle file writes them.
std::string GridText(const TCharGrid& grid);
