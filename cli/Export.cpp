// vtx export: puzzle files as one-line puzzles.
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "tools/LineFormat.h"
#include "tools/PuzzleFile.h"

#include "platform/Errors.h"
#include "platform/LineList.h"

#include <iostream>
#include <memory>

namespace {

struct TExportOptions {
    std::vector<std::string> Files;
    std::string To;
    std::string Output;
    bool HasOutput = false;
    TLineExport How;
};

int Export(const TExportOptions& options) {
    if (!options.How.Areas.empty() && options.How.NoAreas)
        throw UsageError("--areas and --no-areas exclude each other");
    if (options.HasOutput) {
        CheckOutputFile(options.Output, options.Files, false);
        if (HasExtension(options.Output, ".vtx"))
            throw UsageError("-o: " + PathText(options.Output) +
                             " ends in .vtx, the puzzle files' extension; the lines go into a "
                             "text file");
    }
    CheckStandardInputOnce(options.Files);
    const bool csv = options.To == "csv";
    TLineList lines;
    if (csv)
        lines.Add(CsvHeader());
    bool all = true;
    for (std::size_t i = 0; i < options.Files.size(); ++i) {
        StopIfInterrupted(std::to_string(i) + " of " + std::to_string(options.Files.size()) +
                          " files exported, nothing written");
        const std::string& path = options.Files[i];
        TPuzzle puzzle;
        const TOpenResult opened = OpenPuzzle(path, puzzle);
        std::string line, why;
        std::vector<std::string> lost;
        if (!opened.Loaded) {
            std::cerr << opened.Error << "\n";
            all = false;
        } else if (!LineFromPuzzle(puzzle, options.How, line, why, &lost)) {
            std::cerr << InputName(path) << ": " << why << "\n";
            all = false;
        } else {
            for (const std::string& what : lost)
                std::cerr << InputName(path) << ": left out: " << what << "\n";
            lines.Add(csv ? CsvRow(line, SolutionLine(puzzle)) : line);
        }
    }
    if (!options.HasOutput)
        for (int i = 0; i < lines.Count(); ++i)
            std::cout << lines[i] << "\n";
    else
        lines.SaveToFile(options.Output);
    return all ? exitOk : exitFailed;
}

} // namespace

TCommand AddExportCommand(CLI::App& vtx) {
    auto options = std::make_shared<TExportOptions>();
    CLI::App* app = vtx.add_subcommand("export", "Write puzzle files as one-line puzzles.");
    app->add_option("FILE", options->Files, "Puzzle files (.vtx); - reads one from standard input")
        ->required();
    app->add_option("--to", options->To,
                    "lines (one puzzle a line) or csv (a header, then the puzzle's line and its "
                    "stored solution's, comma-separated)")
        ->required()
        ->check(CLI::IsMember({"lines", "csv"}));
    app->add_option("-o,--output", options->Output,
                    "Write to this text file (default: standard output)")
        ->type_name("OUT")
        ->each([options](const std::string&) { options->HasOutput = true; });
    app->add_option("--areas", options->How.Areas,
                    "The areas the lines will be imported with (N x N characters, one per "
                    "area): puzzles with these areas are exported");
    app->add_flag("--no-areas", options->How.NoAreas,
                  "The lines will be imported with --no-areas: puzzles without areas are "
                  "exported");
    app->add_flag("--lossy", options->How.Lossy,
                  "Export what the line cannot carry too, leaving it out (diagonals, Line Magic "
                  "pairs, areas or their lack), each loss named on standard error");
    app->footer(HelpFooter(
        "One line per puzzle, in the order of the files: the givens row by row, '.' for an "
        "empty cell. The line carries the givens only; import names the blocks, areas, "
        "diagonals and alphabet again. A puzzle the line cannot carry whole is refused and "
        "reported: the diagonal condition, Line Magic pairs, and areas or their lack that "
        "import would not read back. Import reads 81 characters as 3 x 3 blocks unless told "
        "otherwise, so a 9 x 9 puzzle without areas or with other blocks needs --no-areas or "
        "--areas, as do areas that are no rectangular blocks at any size; with either, only "
        "puzzles of that layout are exported. Each unless --lossy; and always an "
        "alphabet with '.', '#', '0' (unless it is 0 to 9), a blank or a byte that is no "
        "printable ASCII. With --to csv each row holds the line and, in the second column, the "
        "stored solution row by row in the same form (empty when none is stored). The output "
        "is never a .vtx file, nor one of the inputs.\n"
        "Exit 0 when every file was exported, 1 otherwise."));
    return {app, [options] { return Export(*options); }};
}
