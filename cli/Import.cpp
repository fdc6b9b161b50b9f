// vtx import: puzzle files from a file of one-line puzzles.
#include "cli/Command.h"
#include "tools/LineFormat.h"
#include "tools/PuzzleFile.h"

#include "platform/LineList.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

struct TImportOptions {
    std::string From;
    std::string File;
    std::string Output = ".";
    std::string Blocks;
    TLineLayout Layout;
};

// The puzzle text of a line: blanks about it and anything after the first blank (a rating, a
// name) are left out; empty for a blank line or a comment ('#').
std::string PuzzleText(const std::string& line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
        return "";
    return line.substr(start, line.find_first_of(" \t", start) - start);
}

int Import(TImportOptions& options) {
    if (!options.Blocks.empty() &&
        !ParseBlocks(options.Blocks, options.Layout.BlockRows, options.Layout.BlockColumns))
        throw UsageError("--blocks: expected RxC with R x C at most 10, such as 2x3: " +
                         options.Blocks);
    const int named =
        (options.Layout.BlockRows != 0) + !options.Layout.Areas.empty() + options.Layout.NoAreas;
    if (named > 1)
        throw UsageError("--blocks, --areas and --no-areas exclude each other");
    MakeOutputFolder(options.Output);

    TLineList lines;
    lines.LoadFromFile(options.File);
    const std::string stem = std::filesystem::path(options.File).stem().string();
    const int digits = int(std::to_string(lines.Count()).size());
    int written = 0, bad = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string text = PuzzleText(lines[i]);
        if (text.empty())
            continue;
        TPuzzleRecord puzzle;
        std::string why;
        if (!PuzzleFromLine(text, options.Layout, puzzle, why)) {
            std::cerr << options.File << ":" << i + 1 << ": " << why << "\n";
            ++bad;
            continue;
        }
        std::string number = std::to_string(i + 1);
        number.insert(0, std::size_t(digits) - number.size(), '0');
        std::string file = stem;
        file += "-";
        file += number;
        file += ".vtx";
        const std::filesystem::path path = std::filesystem::path(options.Output) / file;
        SavePuzzle(puzzle, nullptr, path.string());
        ++written;
    }
    std::cerr << written << (written == 1 ? " puzzle" : " puzzles") << " written to "
              << options.Output;
    if (bad != 0)
        std::cerr << ", " << bad << (bad == 1 ? " bad line" : " bad lines") << " skipped";
    std::cerr << "\n";
    return bad == 0 ? exitOk : exitFailed;
}

} // namespace

TCommand AddImportCommand(CLI::App& vtx) {
    auto options = std::make_shared<TImportOptions>();
    CLI::App* app =
        vtx.add_subcommand("import", "Make puzzle files from a file of one-line puzzles.");
    app->add_option("--from", options->From, "The format of FILE: lines")
        ->required()
        ->check(CLI::IsMember({"lines"}));
    app->add_option("FILE", options->File, "A file of one-line puzzles")
        ->required()
        ->check(CLI::ExistingFile);
    app->add_option("-o,--output", options->Output, "The folder for the puzzle files (default .)");
    app->add_option("--blocks", options->Blocks,
                    "Number Place with blocks of R rows x C columns (N = R x C), such as 2x3");
    app->add_option("--areas", options->Layout.Areas,
                    "Number Place with these areas: N x N characters row by row, one per area");
    app->add_flag("--no-areas", options->Layout.NoAreas, "No areas: Veltrix puzzles");
    app->add_flag("--diagonals", options->Layout.Diagonals, "Both diagonals hold distinct symbols");
    app->add_option("--alphabet", options->Layout.Alphabet,
                    "The N symbols (default: digits 1 to N, 0 to 9 for N = 10, or letters A "
                    "onwards when the givens are letters)");
    app->footer(HelpFooter(
        "One puzzle a line: N x N characters row by row, a symbol for a given, '.' or '0' for "
        "an empty cell. Blank lines, lines starting with '#', and anything after the puzzle "
        "on its line are ignored. 81 characters make a 9 x 9 Number Place puzzle with 3 x 3 "
        "blocks; other sizes need --blocks, --areas or --no-areas. Each good line becomes "
        "OUT/NAME-LINE.vtx (NAME the file's name without extension, LINE its line number); "
        "bad lines are reported with their line number and skipped.\n"
        "Exit 0 when every line was good, 1 when some were skipped."));
    return {app, [options] { return Import(*options); }};
}
