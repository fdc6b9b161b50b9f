// Grading a loaded puzzle as every command grades it.
#pragma once

#include "rules/PuzzleRecord.h"
#include "search/Grading.h"

// Grades the puzzle's givens under its rules with the options. A puzzle that cannot be right
// (PuzzleProblems: a given outside the alphabet, a Line Magic letter, broken areas) is never
// searched: it ends Refused with its problems as check names them, joined by "; ". The search
// would otherwise give a verdict that misleads ("not unique") or spend without bound.
Search::TGradeResult GradePuzzle(const TPuzzleRecord& puzzle,
                                 const Search::TGradeOptions& options = {});
