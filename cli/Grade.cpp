// vtx grade: the level of each puzzle, its score, its hardest technique and the techniques used.
#include "cli/Budget.h"
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "cli/Steps.h"
#include "tools/GradePuzzle.h"
#include "tools/PuzzleFile.h"

#include <iostream>
#include <memory>

namespace {

struct TGradeOptions {
    std::vector<std::string> Files;
    bool Json = false;
    TSearchBudget Budget;
};

// Grades one file, prints what it found, and says whether it was graded.
bool GradeFile(const std::string& path, const TGradeOptions& options,
               const Search::TGradeOptions& bounds, const std::string& done) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(path, puzzle);
    nlohmann::json report = {{"file", path}};
    if (!opened.Loaded) {
        ReportUnopened(opened, report, options.Json);
        return false;
    }
    const Search::TGradeResult result = GradePuzzle(puzzle, bounds);
    const bool graded = result.Status == Search::TGradeStatus::Graded;
    const std::string why = graded ? "" : NotGradedText(result, options.Budget, bounds, done);
    if (options.Json) {
        report["ok"] = graded;
        if (graded)
            AddGrade(result, report);
        else
            report["error"] = why;
        PrintJson(report);
    } else {
        std::cout << InputName(path) << ": " << (graded ? GradeLine(result) : why) << "\n";
    }
    return graded;
}

} // namespace

TCommand AddGradeCommand(CLI::App& vtx) {
    auto options = std::make_shared<TGradeOptions>();
    CLI::App* app = vtx.add_subcommand(
        "grade", "Grade puzzles by the techniques that solve them, from trivial to unreasonable.");
    app->add_option("FILE", options->Files, "Puzzle files (.vtx); - reads one from standard input")
        ->required();
    AddSearchBudget(*app, options->Budget);
    app->add_flag("--json", options->Json, "One JSON object per file, for scripts");
    app->footer(HelpFooter(
        "Solves each puzzle from its givens as a person would, easiest technique first, and "
        "prints its level (trivial, basic, intermediate, advanced, extreme, unreasonable: the "
        "lowest whose techniques solve it), a score that orders puzzles within a level, the "
        "hardest technique used and how often each technique was used. Stored progress plays "
        "no part. A puzzle without exactly one solution is reported as 'not unique' or 'no "
        "solution' and never graded; one that cannot be right is reported with check's "
        "reasons. Deciding that the solution is unique takes the complete search, which gives "
        "up after 5000000 nodes ('undecided after 5000000 nodes') unless --time-limit or "
        "--node-limit sets its bound.\n"
        "Exit 0 when every file was graded, 1 otherwise."));
    return {app, [options] {
                Search::TGradeOptions bounds;
                ApplyGradingBudget(options->Budget, bounds);
                CheckStandardInputOnce(options->Files);
                bool all = true;
                const std::size_t total = options->Files.size();
                for (std::size_t i = 0; i < total; ++i) {
                    const std::string done =
                        std::to_string(i) + " of " + std::to_string(total) + " files graded";
                    StopIfInterrupted(done);
                    all = GradeFile(options->Files[i], *options, bounds, done) && all;
                }
                return all ? exitOk : exitFailed;
            }};
}
