// Grading a puzzle after the checks that keep a search from a puzzle that cannot be right.
#include "tools/GradePuzzle.h"

#include "rules/RuleSet.h"
#include "tools/Problems.h"

Search::TGradeResult GradePuzzle(const TPuzzleRecord& puzzle,
                                 const Search::TGradeOptions& options) {
    const std::vector<std::string> problems = PuzzleProblems(puzzle);
    if (!problems.empty()) {
        Search::TGradeResult refused;
        refused.Status = Search::TGradeStatus::Refused;
        for (const std::string& problem : problems)
            refused.Message += (refused.Message.empty() ? "" : "; ") + problem;
        return refused;
    }
    return Search::GradeBoard(TRuleSet(puzzle), puzzle.Givens, options);
}
