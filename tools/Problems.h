// What makes a puzzle that the reader loads wrong: broken rules, bad areas, links and alphabet.
#pragma once

#include "rules/Grid.h"
#include "rules/PuzzleRecord.h"

#include <string>
#include <vector>

// A cell as problems name it: "r2c3", row and column counted from 1.
std::string CellName(int row, int col);

// Everything that keeps a loaded puzzle from being right, one short sentence each, in this
// order: the alphabet (a symbol twice, a blank, '-' that the file cannot store as a given, a
// non-digit in a Line Magic puzzle), the areas (not N cells each, cells in no area), the links
// (values outside 0 to 3, marks on the outline), the givens (symbols outside the alphabet,
// rules they break: which row, column, diagonal, area or pair), and the stored solution (empty
// cells, symbols outside the alphabet, contradicted givens, rules it breaks). Empty when the
// puzzle can be right.
std::vector<std::string> FindProblems(const TPuzzleRecord& puzzle);

// What is wrong with the board in play that a file stores ([PROGRESS]), each prefixed with
// "progress: ": symbols outside the alphabet, cells that contradict a given or leave it out,
// and the rules it breaks. Empty when it can be right.
std::vector<std::string> ProgressProblems(const TPuzzleRecord& puzzle, const TCharGrid& progress);

// The rules a board breaks (N rows of N symbols, the space for an empty cell), each prefixed
// with `what`: "givens: row 2 holds '3' more than once (r2c1, r2c4)".
std::vector<std::string> BrokenRules(const TPuzzleRecord& puzzle, const TCharGrid& board,
                                     const std::string& what);
