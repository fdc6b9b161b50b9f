// What makes a puzzle that the reader loads wrong: broken rules, bad areas, links and alphabet.
#pragma once

#include "platform/LineList.h"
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

// A reader's last step: the record it read goes into `puzzle` when it can be right, else `why`
// is its first problem and `puzzle` is left as it was.
bool TakeIfRight(TPuzzleRecord& read, TPuzzleRecord& puzzle, std::string& why);

// A writer's check before it takes the givens as symbols of the alphabet: "the given 'X' is not
// in the alphabet" for the first given, in reading order, that is not (a wildcard included);
// empty when every given is.
std::string GivenOutsideAlphabet(const TPuzzleRecord& puzzle);

// The same without the stored solution's problems: what keeps the puzzle itself from being
// right (its alphabet, areas, links and givens), and so from being searched or graded.
std::vector<std::string> PuzzleProblems(const TPuzzleRecord& puzzle);

// What is wrong with the board in play that a file stores ([PROGRESS]), each prefixed with
// "progress: ": symbols outside the alphabet, cells that contradict a given or leave it out,
// and the rules it breaks. Empty when it can be right.
std::vector<std::string> ProgressProblems(const TPuzzleRecord& puzzle, const TCharGrid& progress);

// The part of those that no play can make: cells of the progress that contradict a given or
// leave it out ("progress: r1c1 is empty where the given is '3'"). A progress with any of them
// is not the board of this puzzle.
std::vector<std::string> ProgressGivenProblems(const TPuzzleRecord& puzzle,
                                               const TCharGrid& progress);

// The rules a board breaks (N rows of N symbols, the space for an empty cell), each prefixed
// with `what`: "givens: row 2 holds '3' more than once (r2c1, r2c4)".
std::vector<std::string> BrokenRules(const TPuzzleRecord& puzzle, const TCharGrid& board,
                                     const std::string& what);

// Where a line of a puzzle file stands: the part of the puzzle it holds a row of ("givens",
// "areas", "links", "solution", "progress") and that row, counted from 1; Part is empty for any
// other line. The lines are those of a file whose header the reader took (a dimension of 1 to
// 10 on its second line), the sections found as the reader finds them.
struct TFileRow {
    std::string Part;
    int Row = 0;
};
TFileRow FileRowAt(const TLineList& lines, int line);

// What the reader takes without a word from a file that loads (it reads the first N characters
// of a row, the first N symbols of the alphabet): each longer row or alphabet, with its line
// (counted from 1) and what is ignored.
struct TFileWarning {
    int Line = 0;
    std::string Text; // "in the givens, row 2 has 5 characters, 3 needed; '45' is ignored"
};
std::vector<TFileWarning> ForgivenExcess(const TLineList& lines);

// A few more words for a reader's error at `line` (counted from 0) of a file that did not load:
// "in the givens, row 2 has 2 characters, 6 needed" for a row too short, the byte order mark
// for a file that starts with one; empty when there is nothing to add.
std::string ReadErrorDetail(const TLineList& lines, int line);
