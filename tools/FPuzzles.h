// The JSON of f-puzzles, which SudokuPad reads too, and the links that open it in the browser.
#pragma once

#include "rules/PuzzleRecord.h"

#include <string>
#include <vector>

// The f-puzzles JSON of a puzzle, compact on one line: "size", a title and the rule in
// "ruleset", "grid" (N rows of N cells, each with its "region", numbered from 0 in reading
// order of the areas' first cells, a Latin square's regions being its rows, and "value" with
// "given" for a given), "diagonal+" and "diagonal-" for the diagonal rule, a "killercage" of
// two cells whose "value" is the magic sum for each pair of a Line Magic puzzle (the rule that
// no other neighbours add up to it stands in "ruleset"), and the stored "solution". The values
// are the digits 1 to N, 10 standing for 0 on a 10 x 10 board. False with the reason when the
// JSON cannot carry the puzzle: a board below 3 x 3, a Line Magic puzzle whose symbols are not
// the digits 1 to N (their sums would change), areas that are the rows themselves (they read
// back as none), and, unless `lossy`, whereupon `lost` names it, an alphabet other than the
// digits (its symbols are then written as 1 to N in their order).
bool FPuzzlesFromPuzzle(const TPuzzleRecord& puzzle, bool lossy, std::string& json,
                        std::string& why, std::vector<std::string>* lost = nullptr);

// The link that opens the JSON in f-puzzles: "https://www.f-puzzles.com/?load=" and the JSON
// compressed as lz-string's compressToBase64 makes it (SudokuPad opens the same data after
// "https://sudokupad.app/fpuzzles").
std::string FPuzzlesLink(const std::string& json);

// Reads f-puzzles JSON, or a link that carries it (after "?load=" or SudokuPad's "fpuzzles"),
// or the compressed data alone, into a puzzle with the digits 1 to N (0 to 9 on a 10 x 10
// board) and its solution when the JSON holds a whole one. All or nothing: false with the
// reason, naming the line and column of JSON that does not parse, for anything the rules here
// do not express: another constraint or a cosmetic, one diagonal alone, killer cages other
// than Line Magic pairs under their rule, a player's entries or marks, regions that are not N
// cells each, givens that break a rule.
bool PuzzleFromFPuzzles(const std::string& text, TPuzzleRecord& puzzle, std::string& why);
