// vtx import: puzzle files from a file of one-line puzzles.
#include "cli/Command.h"
#include "cli/Interrupt.h"
#include "cli/SaveMany.h"
#include "tools/LineFormat.h"
#include "tools/PuzzleFile.h"

#include "platform/Errors.h"
#include "platform/LineList.h"

#include <filesystem>
#include <iostream>
#include <memory>

namespace {

// Registers the import command, which turns each puzzle line of a text file into a puzzle file of
// its own. The options are checked first, then the input is read whole and gone through twice: the
// first pass converts each line only to sort good from bad, the second converts the good ones
// again and saves them in batches. Between the passes the target names are checked, so a bad
// option or a taken name ends the run with no puzzle written. Bad lines do not stop it but change
// the exit code.
struct TImportOptions {
    std::string From;
    std::string File;
    std::string Output = ".";
    std::string Blocks;
    TLineLayout Layout;
    bool Force = false;
    std::string Name;
};

// Files written at a time: each batch is written whole before the next is made.
constexpr std::size_t kBatch = 256;

// The puzzle text of a line: blanks about it and anything after the first blank (a rating, a
// name) are left out; empty for a blank line or a comment ('#').
std::string PuzzleText(const std::string& line) {
    // An all-blank line gives npos here, which has to be tested before it is used as an index.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
        return "";
    // For "  53..7 easy" start is 2 and the next blank is at 7, so five characters are taken:
    // "53..7". With no blank after the puzzle the length comes out huge and substr cuts it at the
    // end of the line.
    return line.substr(start, line.find_first_of(" \t", start) - start);
}

// The puzzle file of a line, ready to write; false with the reason when the line is bad.
bool FileOfLine(const std::string& text, const TLineLayout& layout, TLineList& file,
                std::string& why) {
    TPuzzleRecord puzzle;
    if (!PuzzleFromLine(text, layout, puzzle, why))
        return false;
    // A line can be read as a puzzle and still be impossible to write as a file. That exception
    // becomes a reason like any other, so one such line is skipped instead of ending the import.
    try {
        PuzzleFileLines(puzzle, nullptr, file);
    } catch (const TUnwritablePuzzle& e) {
        why = e.what();
        return false;
    }
    return true;
}

// The lines of an import and the names of their files.
struct TImport {
    TLineList Lines;
    std::string Folder;
    std::string Stem;
    std::size_t Digits = 1;

    std::string PathOf(int line) const {
        // Takes an index from 0 and names the file by the line number from 1. With 120 lines
        // Digits is 3, so index 6 gives "007" and the names sort in line order. Digits must be at
        // least the length of the number, or the subtraction would wrap round; taking it from the
        // count of all lines ensures that.
        std::string number = std::to_string(line + 1);
        number.insert(0, Digits - number.size(), '0');
        return (std::filesystem::path(Folder) / (Stem + "-" + number + ".vtx")).string();
    }
};

int Import(TImportOptions& options) {
    if (!options.Blocks.empty() &&
        !ParseBlocks(options.Blocks, options.Layout.BlockRows, options.Layout.BlockColumns))
        throw UsageError("--blocks: expected RxC with R x C at most 10, such as 2x3: " +
                         QuotedText(options.Blocks));
    // Counts how many of the three ways to describe areas were used, each term being 0 or 1.
    // --blocks 2x3 with --no-areas gives 1 + 0 + 1 = 2 and is refused. ParseBlocks must have run
    // by now, as it sets BlockRows.
    const int named =
        (options.Layout.BlockRows != 0) + !options.Layout.Areas.empty() + options.Layout.NoAreas;
    if (named > 1)
        throw UsageError("--blocks, --areas and --no-areas exclude each other");
    if (options.Layout.Alphabet.find_first_of("\r\n") != std::string::npos)
        throw UsageError("--alphabet: a line end, which a puzzle file cannot hold");
    if (!options.Name.empty())
        CheckFileName("--name", options.Name);
    // Comes after the option checks so that a usage error leaves no new folder behind.
    MakeOutputFolder(options.Output);

    TImport import;
    LoadInputLines(options.File, import.Lines);
    import.Folder = options.Output;
    import.Stem = !options.Name.empty() ? options.Name
                  : IsStandardInput(options.File)
                      ? std::string("import")
                      : std::filesystem::path(options.File).stem().string();
    import.Digits = std::to_string(import.Lines.Count()).size();

    // The good lines first, the bad ones reported; then, before anything is written, the names
    // that are taken.
    std::vector<int> good;
    int bad = 0;
    for (int i = 0; i < import.Lines.Count(); ++i) {
        // Throwing is right in this pass, where no puzzle file exists yet; the writing loop below
        // polls the flag instead, so that it can still report what was saved.
        StopIfInterrupted("nothing written");
        const std::string text = PuzzleText(import.Lines[i]);
        if (text.empty())
            continue;
        // The converted file is dropped at the end of each turn and only the line's index is kept,
        // so a long input does not hold all its puzzles in memory.
        TLineList file;
        std::string why;
        if (FileOfLine(text, options.Layout, file, why)) {
            good.push_back(i);
        } else {
            std::cerr << InputName(options.File) << ":" << i + 1 << ": " << why << "\n";
            ++bad;
        }
    }
    if (!options.Force)
        for (int i : good) {
            // symlink_status looks at the name itself, so a link that points nowhere counts as
            // taken. So does a query that fails for another reason, since any answer but not_found
            // stops the import.
            std::error_code ignored;
            if (std::filesystem::symlink_status(import.PathOf(i), ignored).type() !=
                std::filesystem::file_type::not_found)
                throw std::runtime_error(PathText(import.PathOf(i)) +
                                         " exists; --force replaces files");
        }

    int written = 0;
    std::string failure;
    // The stop conditions are tested between batches, never inside one. 600 good lines make
    // batches of 256, 256 and 88.
    for (std::size_t at = 0; at < good.size() && failure.empty() && !Interrupted(); at += kBatch) {
        std::vector<TPendingFile> files;
        for (std::size_t k = at; k < std::min(good.size(), at + kBatch); ++k) {
            files.push_back({import.PathOf(good[k]), {}});
            std::string why;
            // The result needs no test: the same text with the same layout passed in the first
            // pass.
            FileOfLine(PuzzleText(import.Lines[good[k]]), options.Layout, files.back().Lines, why);
        }
        const TBatchOutcome outcome = SaveMany(files, options.Force);
        // Added before the error is looked at, so files saved by a batch that failed part way are
        // still counted.
        written += outcome.Written();
        failure = outcome.FirstError();
    }

    // The summary is printed before any failure is raised, so the user learns how many files exist
    // in each case. A failure takes precedence over a stop request, both in this text and in how
    // the command ends.
    std::cerr << (Interrupted() && failure.empty() ? InterruptText() + ": " : "") << written
              << (written == 1 ? " puzzle" : " puzzles") << " written to " << options.Output;
    if (bad != 0)
        std::cerr << ", " << bad << (bad == 1 ? " bad line" : " bad lines") << " skipped";
    std::cerr << "\n";
    if (!failure.empty())
        throw std::runtime_error(failure);
    if (Interrupted())
        return InterruptedExit();
    return bad == 0 ? exitOk : exitFailed;
}

} // namespace

TCommand AddImportCommand(CLI::App& vtx) {
    // The action changes this object, as Import stores the parsed block size in Layout.
    auto options = std::make_shared<TImportOptions>();
    CLI::App* app =
        vtx.add_subcommand("import", "Make puzzle files from a file of one-line puzzles.");
    app->add_option("--from", options->From, "The format of FILE: lines")
        ->required()
        ->check(CLI::IsMember({"lines"}));
    app->add_option("FILE", options->File,
                    "A file of one-line puzzles; - reads them from standard input")
        ->required();
    app->add_option("-o,--output", options->Output, "The folder for the puzzle files (default .)")
        ->type_name("FOLDER");
    app->add_option("--blocks", options->Blocks,
                    "Number Place with blocks of R rows x C columns (N = R x C), such as 2x3")
        ->type_name("RxC");
    app->add_option("--areas", options->Layout.Areas,
                    "Number Place with these areas: N x N characters row by row, one per area");
    app->add_flag("--no-areas", options->Layout.NoAreas, "No areas: Veltrix puzzles");
    app->add_flag("--diagonals", options->Layout.Diagonals, "Both diagonals hold distinct symbols");
    app->add_flag("--force", options->Force, "Replace files of the same names");
    app->add_option("--name", options->Name,
                    "The files' names before the line number, a file name (default: FILE's name "
                    "without extension; import for standard input)");
    app->add_option("--alphabet", options->Layout.Alphabet,
                    "The N symbols (default: digits 1 to N, 0 to 9 for N = 10, or letters A "
                    "onwards when the givens are letters)");
    app->footer(HelpFooter(
        "One puzzle a line: N x N characters row by row, a symbol for a given, '.' or '0' for "
        "an empty cell. Blank lines, lines starting with '#', and anything after the puzzle "
        "on its line are ignored. 81 characters make a 9 x 9 Number Place puzzle with 3 x 3 "
        "blocks; other sizes need --blocks, --areas or --no-areas. Each good line becomes "
        "FOLDER/NAME-LINE.vtx (NAME the file's name without extension unless --name, LINE its "
        "line number); "
        "bad lines are reported with their line number and skipped. A file of those names that "
        "is already there stops the import before anything is written (exit 1) unless --force.\n"
        "Exit 0 when every line was good, 1 when some were skipped."));
    return {app, [options] { return Import(*options); }};
}
