// vtx grade: the level of each puzzle, its score, its hardest technique and the techniques used.
#include "cli/Command.h"
#include "cli/Steps.h"
#include "tools/PuzzleFile.h"

#include "search/Grading.h"

#include <iostream>
#include <memory>

namespace {

struct TGradeOptions {
    std::vector<std::string> Files;
    bool Json = false;
};

// Grades one file, prints what it found, and says whether it was graded.
bool GradeFile(const std::string& path, const TGradeOptions& options) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(path, puzzle);
    nlohmann::json report = {{"file", path}};
    if (!opened.Loaded) {
        ReportUnopened(opened, report, options.Json);
        return false;
    }
    const TRuleSet rules(puzzle);
    const Search::TGradeResult result = Search::GradeBoard(rules, puzzle.Givens);
    const bool graded = result.Status == Search::TGradeStatus::Graded;
    if (options.Json) {
        report["ok"] = graded;
        if (graded)
            AddGrade(result, report);
        else
            report["error"] = result.Message;
        PrintJson(report);
    } else {
        std::cout << InputName(path) << ": " << (graded ? GradeLine(result) : result.Message)
                  << "\n";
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
    app->add_flag("--json", options->Json, "One JSON object per file, for scripts");
    app->footer(HelpFooter(
        "Solves each puzzle from its givens as a person would, easiest technique first, and "
        "prints its level (trivial, basic, intermediate, advanced, extreme, unreasonable: the "
        "lowest whose techniques solve it), a score that orders puzzles within a level, the "
        "hardest technique used and how often each technique was used. Stored progress plays "
        "no part. A puzzle without exactly one solution is reported as 'not unique' or 'no "
        "solution' and never graded.\n"
        "Exit 0 when every file was graded, 1 otherwise."));
    return {app, [options] {
                CheckStandardInputOnce(options->Files);
                bool all = true;
                for (const std::string& path : options->Files)
                    all = GradeFile(path, *options) && all;
                return all ? exitOk : exitFailed;
            }};
}
