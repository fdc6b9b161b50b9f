// vtx solve: the complete search, the propagation solver or a count of solutions, and storing
// the unique solution in the file.
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "tools/PuzzleFile.h"
#include "tools/Summary.h"

#include "search/Solutions.h"

#include <iostream>
#include <memory>

namespace {

struct TSolveOptions {
    std::string File;
    bool Logic = false;
    std::int64_t CountLimit = 0; // 0: no count asked
    bool Write = false;
    std::string Output;
    bool Json = false;
};

constexpr std::int64_t kDefaultCountLimit = 1000000;

std::vector<std::string> Rows(const TCharGrid& grid) {
    std::vector<std::string> rows;
    for (std::string row : grid) {
        for (char& s : row)
            if (s == ' ')
                s = '-';
        rows.push_back(row);
    }
    return rows;
}

// The complete search from the givens, up to `limit` solutions.
Search::TCountResult Count(const TPuzzle& puzzle, std::int64_t limit, const TInterrupt& interrupt,
                           const std::string& path) {
    Search::TCountOptions options;
    options.Limit = limit;
    options.Cancel = interrupt.Flag();
    Search::TCountResult result = Search::CountSolutions(TRuleSet(puzzle), puzzle.Givens, options);
    switch (result.Status) {
    case Search::TCountStatus::Complete:
        return result;
    case Search::TCountStatus::Cancelled:
        throw std::runtime_error(path + ": stopped by Ctrl-C after " +
                                 std::to_string(result.Count) + " solutions");
    default:
        throw std::runtime_error(path + ": " + result.Message);
    }
}

// "unique", "not unique" or "no solution".
std::string Verdict(const Search::TCountResult& result) {
    return result.Count == 0 ? "no solution" : result.Count == 1 ? "unique" : "not unique";
}

// The propagation solver from the givens; the exit code says whether it completes the board.
int SolveByLogic(TPuzzle puzzle, nlohmann::json& report, bool json) {
    puzzle.ResetToGivens();
    const bool consistent = puzzle.Solve(true);
    const TCharGrid board = puzzle.BoardLetters();
    int open = 0;
    for (const std::string& row : board)
        for (char s : row)
            open += s == ' ';
    std::string verdict;
    if (!consistent)
        verdict = "the propagation solver meets a contradiction";
    else if (open == 0)
        verdict = "the propagation solver completes the puzzle";
    else
        verdict = "the propagation solver stops with " + std::to_string(open) + " open cells";
    report["method"] = "logic";
    report["completes"] = consistent && open == 0;
    report["contradiction"] = !consistent;
    report["open"] = open;
    report["board"] = Rows(board);
    if (!json) {
        for (const std::string& row : Rows(board))
            std::cout << row << "\n";
        std::cout << verdict << "\n";
    }
    return consistent && open == 0 ? exitOk : exitFailed;
}

int Solve(const TSolveOptions& options) {
    TPuzzle puzzle;
    const TOpenResult opened = OpenPuzzle(options.File, puzzle);
    if (!opened.Loaded)
        throw std::runtime_error(opened.Error);
    const TInterrupt interrupt;
    nlohmann::json report = {{"file", options.File}};
    const bool json = options.Json;
    int code = exitOk;

    // The complete search, when it is asked for or a solution is to be stored.
    Search::TCountResult searched;
    const bool storing = options.Write || !options.Output.empty();
    if (options.Logic) {
        code = SolveByLogic(puzzle, report, json);
    } else if (options.CountLimit > 0) {
        searched = Count(puzzle, options.CountLimit, interrupt, options.File);
        report["method"] = "count";
        report["limit"] = options.CountLimit;
        report["solutions"] = searched.Count;
        report["atLeast"] = searched.Count == options.CountLimit;
        if (!json)
            std::cout << (searched.Count == options.CountLimit ? "at least " : "") << searched.Count
                      << (searched.Count == 1 ? " solution" : " solutions") << "\n";
        code = searched.Count == 1 ? exitOk : exitFailed;
    } else {
        searched = Count(puzzle, 2, interrupt, options.File);
        report["method"] = "search";
        report["result"] = Verdict(searched);
        if (searched.Count > 0)
            report["solution"] = Rows(searched.FirstSolution);
        if (!json) {
            if (searched.Count > 0)
                std::cout << GridText(searched.FirstSolution);
            std::cout << Verdict(searched) << "\n";
        }
        code = searched.Count == 1 ? exitOk : exitFailed;
    }

    if (storing) {
        if (options.Logic)
            searched = Count(puzzle, 2, interrupt, options.File);
        if (searched.Count != 1) {
            if (json)
                PrintJson(report);
            throw std::runtime_error(options.File + ": " + Verdict(searched) +
                                     ": no solution stored");
        }
        puzzle.Solution = searched.FirstSolution;
        puzzle.HasSolution = true;
        const std::string target = options.Output.empty() ? options.File : options.Output;
        const TCharGrid progress = puzzle.BoardLetters();
        SavePuzzle(puzzle, HasProgress(puzzle) ? &progress : nullptr, target);
        report["written"] = target;
        if (!json)
            std::cout << "solution stored in " << target << "\n";
    }
    if (json)
        PrintJson(report);
    return code;
}

} // namespace

TCommand AddSolveCommand(CLI::App& vtx) {
    auto options = std::make_shared<TSolveOptions>();
    CLI::App* app = vtx.add_subcommand(
        "solve", "Solve a puzzle from its givens: the complete search by default.");
    app->add_option("FILE", options->File, "Puzzle file (.vtx)")
        ->required()
        ->check(CLI::ExistingFile);
    CLI::Option* logic = app->add_flag(
        "--logic", options->Logic,
        "Run the propagation solver (single candidates and hidden singles) instead, and say "
        "whether it completes the puzzle");
    app->add_option("--count", options->CountLimit,
                    "Count the solutions, up to LIMIT (default 1000000)")
        ->expected(0, 1)
        ->default_str(std::to_string(kDefaultCountLimit))
        ->check(CLI::PositiveNumber)
        ->excludes(logic)
        ->type_name("[=LIMIT]");
    app->add_flag("--write", options->Write,
                  "Store the solution in the file's [SOLUTION] section; refused unless the "
                  "solution is unique");
    app->add_option("-o,--output", options->Output,
                    "Store the puzzle with its unique solution in OUT instead of FILE");
    app->add_flag("--json", options->Json, "One JSON object, for scripts");
    app->footer(
        HelpFooter("Prints the solution as board rows and says 'unique', 'not unique' (showing one "
                   "of the solutions) or 'no solution'. The search starts from the givens; stored "
                   "progress plays no part, and is kept when the file is written.\n"
                   "Exit 0 when the puzzle has exactly one solution (with --logic: when the "
                   "propagation solver completes it), 1 otherwise."));
    return {app, [options] { return Solve(*options); }};
}
