// vtx explain: the whole solving path of a puzzle as numbered steps in plain words.
#include "tools/Explain.h"
#include "cli/Budget.h"
#include "cli/Command.h"
#include "cli/Steps.h"
#include "tools/GradePuzzle.h"
#include "tools/PuzzleFile.h"

#include <iostream>
#include <memory>

namespace {

struct TExplainOptions {
    std::string File;
    bool Json = false;
    TSearchBudget Budget;
};

int Explain(const TExplainOptions& options) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(options.File, puzzle);
    if (!opened.Loaded)
        throw std::runtime_error(opened.Error);
    Search::TGradeOptions grading;
    ApplyGradingBudget(options.Budget, grading);
    grading.RecordSteps = true;
    const Search::TGradeResult result = GradePuzzle(puzzle, grading);
    if (result.Status != Search::TGradeStatus::Graded)
        throw std::runtime_error(InputName(options.File) + ": " +
                                 NotGradedText(result, options.Budget, grading, ""));
    const TRuleSet rules(puzzle);
    const TUnitTable& units = rules.Units();
    if (options.Json) {
        nlohmann::json report = {{"file", options.File}};
        AddGrade(result, report);
        nlohmann::json steps = nlohmann::json::array();
        for (const Search::TStep& step : result.Steps)
            steps.push_back(StepJson(step, units));
        report["steps"] = steps;
        PrintJson(report);
        return exitOk;
    }
    std::cout << InputName(options.File) << ": " << GradeLine(result) << "\n";
    for (std::size_t i = 0; i < result.Steps.size(); ++i)
        std::cout << i + 1 << ". " << StepText(result.Steps[i], units) << "\n";
    return exitOk;
}

} // namespace

TCommand AddExplainCommand(CLI::App& vtx) {
    auto options = std::make_shared<TExplainOptions>();
    CLI::App* app = vtx.add_subcommand(
        "explain", "Explain how to solve a puzzle: every step in plain words, easiest first.");
    app->add_option("FILE", options->File, "Puzzle file (.vtx); - reads it from standard input")
        ->required();
    AddSearchBudget(*app, options->Budget);
    app->add_flag("--json", options->Json,
                  "One JSON object: the grade and every step as a record, for scripts");
    app->footer(HelpFooter(
        "Prints the grade line of 'vtx grade', then the solving path from the givens as "
        "numbered steps, each naming its technique, the cells (r6c2: row 6, column 2), the rows, "
        "columns, diagonals and areas it looks at, and what it places or rules out, in the "
        "puzzle's own symbols: '12. hidden single: in area 4, 7 fits only r6c2'. Areas are "
        "named by their symbols. Stored progress plays no part. The search that decides "
        "uniqueness gives up after 5000000 nodes unless --time-limit or --node-limit sets its "
        "bound.\n"
        "Exit 0 when the puzzle has one solution and is explained, 1 otherwise."));
    return {app, [options] { return Explain(*options); }};
}
