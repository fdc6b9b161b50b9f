// Hints from the board in play.
#include "tools/Hint.h"

#include "search/Solutions.h"
#include "tools/Explain.h"

THint FindHint(const TPuzzle& puzzle) {
    THint hint;
    const TRuleSet rules(puzzle);
    const Search::TGrader grader(rules);
    // Grading the givens decides that they have one solution, and finds it.
    Search::TGradeOptions quick;
    quick.MaxLevel = Search::TLevel::Trivial;
    const Search::TGradeResult givens = grader.Grade(puzzle.Givens, quick);
    if (givens.Status != Search::TGradeStatus::Graded &&
        givens.Status != Search::TGradeStatus::AboveLevel) {
        hint.Status = givens.Status;
        hint.Message = givens.Message;
        return hint;
    }
    // The steps go on from the board without its wrong entries.
    TCharGrid board = puzzle.BoardLetters();
    const TCharGrid& solution = givens.Solution;
    const int n = puzzle.Dim;
    bool full = true;
    for (int cell = 0; cell < n * n; ++cell) {
        char& held = board[std::size_t(cell / n)][std::size_t(cell % n)];
        const char right = solution[std::size_t(cell / n)][std::size_t(cell % n)];
        if (held != ' ' && held != right) {
            hint.Wrong.push_back({cell, held, right});
            held = ' ';
        }
        full = full && held != ' ';
    }
    if (full) {
        hint.Solved = true;
        return hint;
    }
    Search::TGradeOptions options;
    options.RecordSteps = true;
    options.UntilPlacement = true;
    hint.Steps = grader.GradeKnown(board, solution, options).Steps;
    return hint;
}

std::string WrongEntryText(const TWrongEntry& entry, int n) {
    return CellText(entry.Cell, n) + " holds " + entry.Held + ", the solution has " +
           entry.Solution;
}
