// vtx export: puzzle files as one-line puzzles.
#include "cli/Command.h"
#include "tools/LineFormat.h"
#include "tools/PuzzleFile.h"

#include "platform/LineList.h"

#include <iostream>
#include <memory>

namespace {

struct TExportOptions {
    std::vector<std::string> Files;
    std::string To;
    std::string Output;
};

int Export(const TExportOptions& options) {
    TLineList lines;
    bool all = true;
    for (const std::string& path : options.Files) {
        TPuzzle puzzle;
        const TOpenResult opened = OpenPuzzle(path, puzzle);
        std::string line, why;
        if (!opened.Loaded) {
            std::cerr << opened.Error << "\n";
            all = false;
        } else if (!LineFromPuzzle(puzzle, line, why)) {
            std::cerr << path << ": " << why << "\n";
            all = false;
        } else {
            lines.Add(line);
        }
    }
    if (options.Output.empty())
        for (const std::string& line : lines.Lines())
            std::cout << line << "\n";
    else
        lines.SaveToFile(options.Output);
    return all ? exitOk : exitFailed;
}

} // namespace

TCommand AddExportCommand(CLI::App& vtx) {
    auto options = std::make_shared<TExportOptions>();
    CLI::App* app = vtx.add_subcommand("export", "Write puzzle files as one-line puzzles.");
    app->add_option("FILE", options->Files, "Puzzle files (.vtx)")
        ->required()
        ->check(CLI::ExistingFile);
    app->add_option("--to", options->To, "The format: lines")
        ->required()
        ->check(CLI::IsMember({"lines"}));
    app->add_option("-o,--output", options->Output,
                    "Write the lines to this file (default: standard output)");
    app->footer(
        HelpFooter("One line per puzzle, in the order of the files: the givens row by row, '.' for "
                   "an empty cell. The line carries the givens only: Line Magic puzzles and areas "
                   "that are no rectangular blocks cannot be exported and are reported; import "
                   "names the blocks or areas again.\n"
                   "Exit 0 when every file was exported, 1 otherwise."));
    return {app, [options] { return Export(*options); }};
}
