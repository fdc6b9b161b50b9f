// vtx check: whether each puzzle file loads, and whether what it holds can be right.
#include "cli/Command.h"
#include "tools/Problems.h"
#include "tools/PuzzleFile.h"
#include "tools/Summary.h"

#include "search/Solutions.h"

#include <iostream>
#include <memory>

namespace {

struct TCheckOptions {
    std::vector<std::string> Files;
    bool Unique = false;
    bool Json = false;
};

// "none", "one" or "several": how many full boards complete the givens.
std::string SolutionsOf(const TPuzzle& puzzle, std::string& problem) {
    Search::TCountOptions options;
    options.Limit = 2;
    const Search::TCountResult result =
        Search::CountSolutions(TRuleSet(puzzle), puzzle.Givens, options);
    if (result.Status == Search::TCountStatus::ConversionError ||
        result.Status == Search::TCountStatus::Refused) {
        problem = result.Message;
        return "";
    }
    if (result.Count == 0) {
        problem = "no solution";
        return "none";
    }
    if (result.Count > 1) {
        problem = "not unique: more than one solution";
        return "several";
    }
    return "one";
}

std::string SummaryLine(const TPuzzle& puzzle) {
    std::string line = SizeName(puzzle) + " " + TypeName(puzzle);
    if (puzzle.LineMagic)
        line += ", magic sum " + std::to_string(puzzle.MagicSum);
    line += puzzle.Diagonals ? ", diagonals" : ", no diagonals";
    const int givens = GivenCount(puzzle);
    line += ", " + std::to_string(givens) + (givens == 1 ? " given" : " givens");
    line += puzzle.HasSolution ? ", solution stored" : ", no solution stored";
    line += HasProgress(puzzle) ? ", progress stored" : ", no progress";
    return line;
}

// Checks one file, prints what it found, and says whether the file is ok.
bool CheckFile(const std::string& path, const TCheckOptions& options) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(path, puzzle);
    nlohmann::json report = {{"file", path}};
    if (!opened.Loaded) {
        if (options.Json) {
            report["ok"] = false;
            report["error"] = opened.Reason;
            if (opened.Line > 0)
                report["line"] = opened.Line;
            PrintJson(report);
        } else {
            std::cout << opened.Error << "\n";
        }
        return false;
    }

    std::vector<std::string> problems = FindProblems(puzzle);
    std::string solutions;
    if (options.Unique && problems.empty()) {
        std::string problem;
        solutions = SolutionsOf(puzzle, problem);
        if (!problem.empty())
            problems.push_back(problem);
    }
    const bool ok = problems.empty();

    if (options.Json) {
        report["ok"] = ok;
        report["dimension"] = puzzle.Dim;
        report["type"] = TypeName(puzzle);
        report["alphabet"] = puzzle.Alphabet;
        report["diagonals"] = puzzle.Diagonals;
        report["numberPlace"] = puzzle.NumberPlace;
        report["lineMagic"] = puzzle.LineMagic;
        if (puzzle.LineMagic)
            report["magicSum"] = puzzle.MagicSum;
        report["givens"] = GivenCount(puzzle);
        report["solutionStored"] = puzzle.HasSolution;
        report["progressStored"] = HasProgress(puzzle);
        report["problems"] = problems;
        if (!solutions.empty())
            report["solutions"] = solutions;
        PrintJson(report);
    } else if (ok) {
        std::cout << path << ": ok: " << SummaryLine(puzzle) << (options.Unique ? ", unique" : "")
                  << "\n";
    } else {
        for (const std::string& problem : problems)
            std::cout << path << ": " << problem << "\n";
    }
    return ok;
}

} // namespace

TCommand AddCheckCommand(CLI::App& vtx) {
    auto options = std::make_shared<TCheckOptions>();
    CLI::App* app = vtx.add_subcommand(
        "check", "Check puzzle files: whether each loads, and whether what it holds can be right.");
    app->add_option("FILE", options->Files, "Puzzle files (.vtx)")
        ->required()
        ->check(CLI::ExistingFile);
    app->add_flag("--unique", options->Unique,
                  "Also search for every solution: the puzzle must have exactly one");
    app->add_flag("--json", options->Json, "One JSON object per file, for scripts");
    app->footer(HelpFooter(
        "For each file: 'FILE: ok: ' and a summary (size, type, conditions, givens, whether a "
        "solution and progress are stored); or the reader's reason with the line number "
        "(a.vtx:9: expected \"[END]\"); or each problem of a puzzle that loads but cannot be "
        "right: givens or a stored solution that break a rule (naming the row, column, "
        "diagonal, area or pair), a solution that contradicts a given or leaves cells empty, "
        "areas that do not hold N cells each, link values outside 0 to 3 or marks on the "
        "outline, a symbol twice in the alphabet. Cells are named r2c3 (row 2, column 3).\n"
        "Exit 0 when every file is ok, 1 otherwise."));
    return {app, [options] {
                bool all = true;
                for (const std::string& path : options->Files)
                    all = CheckFile(path, *options) && all;
                return all ? exitOk : exitFailed;
            }};
}
