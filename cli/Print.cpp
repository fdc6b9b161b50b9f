// vtx print: a print-ready PDF booklet of puzzles, with their solutions at the end.
#include "cli/Budget.h"
#include "cli/Command.h"
#include "cli/GuiSession.h"
#include "cli/Interrupt.h"
#include "platform/Errors.h"
#include "platform/Files.h"
#include "render/Booklet.h"
#include "tools/GradePuzzle.h"
#include "tools/PuzzleFile.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <tuple>

namespace {

const char* const kNothingWritten = "no booklet written";

struct TPrintOptions {
    std::vector<std::string> Files;
    std::string Output;
    int PerPage = 4;
    bool Solutions = false;
    std::string Title;
    std::string Paper = "a4";
    std::string Sort = "files";
    TSearchBudget Budget;
};

// A puzzle's level for its caption, its place in an order by grade (level, then score; a
// puzzle that cannot be graded comes after every graded one) and the solution that grading
// proved unique. A puzzle without exactly one solution has no level and no solution.
struct TGraded {
    std::string Level;
    int Rank = Search::levelCount;
    int Score = 0;
    TCharGrid Solution;
};

TGraded GradeOf(const TPuzzle& puzzle, const Search::TGradeOptions& bounds) {
    Search::TGradeResult result = GradePuzzle(puzzle, bounds);
    if (result.Status == Search::TGradeStatus::Cancelled)
        throw TStopped(kNothingWritten);
    if (result.Status != Search::TGradeStatus::Graded)
        return {};
    return {Search::LevelName(result.Level), int(result.Level), result.Score,
            std::move(result.Solution)};
}

int Print(const TPrintOptions& options) {
    CheckOutputFile(options.Output, options.Files, false);
    CheckStandardInputOnce(options.Files);
    if (!HasExtension(options.Output, ".pdf"))
        throw UsageError("-o: the booklet is a PDF file, its name ends in .pdf: " +
                         PathText(options.Output));
    Search::TGradeOptions bounds;
    ApplyGradingBudget(options.Budget, bounds);
    std::vector<TBookletPuzzle> puzzles;
    std::vector<TGraded> grades;
    for (const std::string& path : options.Files) {
        StopIfInterrupted(kNothingWritten);
        TBookletPuzzle entry;
        const TOpenResult opened = OpenPuzzle(path, entry.Puzzle);
        if (!opened.Loaded)
            throw std::runtime_error(opened.Error + " (no booklet written)");
        TGraded& graded = grades.emplace_back(GradeOf(entry.Puzzle, bounds));
        entry.Level = graded.Level;
        // The stored solution, else the unique one grading found.
        if (options.Solutions)
            entry.Solution =
                entry.Puzzle.HasSolution ? entry.Puzzle.Solution : std::move(graded.Solution);
        puzzles.push_back(std::move(entry));
    }
    if (options.Sort == "grade") {
        std::vector<std::size_t> order(puzzles.size());
        std::iota(order.begin(), order.end(), std::size_t(0));
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return std::tie(grades[a].Rank, grades[a].Score) <
                   std::tie(grades[b].Rank, grades[b].Score);
        });
        std::vector<TBookletPuzzle> sorted;
        sorted.reserve(puzzles.size());
        for (std::size_t i : order)
            sorted.push_back(std::move(puzzles[i]));
        puzzles = std::move(sorted);
    }

    TBookletOptions booklet;
    booklet.PerPage = options.PerPage;
    booklet.Solutions = options.Solutions;
    booklet.Title = options.Title;
    booklet.Paper = options.Paper == "letter" ? QPageSize::Letter : QPageSize::A4;
    booklet.Cancel = InterruptFlag();
    const TGuiSession gui;
    const QByteArray pdf = MakeBooklet(puzzles, booklet);
    StopIfInterrupted(kNothingWritten);
    ReplaceFile(options.Output, pdf.toStdString());
    return exitOk;
}

} // namespace

TCommand AddPrintCommand(CLI::App& vtx) {
    auto options = std::make_shared<TPrintOptions>();
    CLI::App* app = vtx.add_subcommand("print", "Lay puzzles out as a print-ready PDF booklet.");
    app->add_option("FILE", options->Files,
                    "Puzzle files (.vtx), printed in this order; - reads one from standard input")
        ->required();
    app->add_option("-o,--output", options->Output, "The booklet, a PDF file")
        ->type_name("BOOK.pdf")
        ->required();
    app->add_option("--per-page", options->PerPage, "Puzzles on a page: 1, 2, 4 or 6 (default 4)")
        ->check(CLI::IsMember({1, 2, 4, 6}));
    app->add_flag("--solutions", options->Solutions,
                  "Print the solutions in small print on the last pages (the stored one, else "
                  "the unique one the search finds)");
    app->add_option("--title", options->Title, "A title atop the first page and at every foot");
    app->add_option("--paper", options->Paper, "a4 or letter (default a4)")
        ->check(CLI::IsMember({"a4", "letter"}));
    app->add_option("--sort", options->Sort,
                    "files: in the order given (the default); grade: easiest first, by level "
                    "and then by score, puzzles without a level last")
        ->check(CLI::IsMember({"files", "grade"}));
    AddSearchBudget(*app, options->Budget);
    app->footer(HelpFooter(
        "Each puzzle gets its number, a caption (type, size, magic sum, diagonals, and its "
        "level when it has exactly one solution, which the search decides within 5000000 nodes "
        "unless --time-limit or --node-limit sets its bound), its "
        "rule in one sentence, and under the board its symbols and the magic sum "
        "(\"Sum 9\"). Areas are bordered in black and shaded in greys that differ "
        "between neighbours; both diagonals are lined in grey when they count; the "
        "pairs of a Line Magic puzzle are dots on the edges they share, so the page "
        "survives black-and-white printing. Captions, rules and the title wrap or "
        "shrink, never cut. A file that does not load stops the booklet (exit 1). The "
        "output ends in .pdf and is none of the inputs, nor any puzzle file (exit 2)."));
    return {app, [options] { return Print(*options); }};
}
